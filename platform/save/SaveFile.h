#pragma once
// The JSON key-value save package. Values are kept under a root name; each
// root is one JSON object stored in "<root>.json" in the "saves" folder of the
// application data folder (engine::AppInfo::DataDir()).
//
//   auto writer = platform::SaveFile::OpenWriter("save.txt");
//   writer.Write("Level", 2);
//   writer.Commit();
//
//   auto reader = platform::SaveFile::OpenReader("save.txt");
//   std::string level = reader.ReadText("Level");
//
// A commit replaces the file atomically (see engine::WriteFileAtomically): a
// crash during a save leaves either the old file or the new one. Members the
// program does not write itself stay in the file across saves. Every failure
// raises platform::SaveError.

#include <string>
#include <string_view>

#include "platform/save/SaveError.h"
#include "platform/save/SaveReader.h"
#include "platform/save/SaveWriter.h"

namespace platform {

class SaveFile {
 public:
  // True if the root's file exists.
  static bool RootExists(std::string_view root);
  // A writer holding the root's existing members (none if it has no file).
  // Raises SaveError (Invalid) if the existing file is not a JSON object: it
  // is left as it is rather than overwritten.
  static SaveWriter OpenWriter(std::string_view root);
  // A reader over the root's members. Raises SaveError (NotFound, Invalid).
  static SaveReader OpenReader(std::string_view root);
  // Moves the root's file aside as "<root>.damaged-<UTC time stamp>.json" in
  // the same folder (a further number is added should that name be taken), so
  // that a new save can start while the damaged one is kept for inspection.
  // Returns the new path. Raises SaveError (NotFound, WriteFailed).
  static std::string KeepDamaged(std::string_view root);

  // <data folder>/saves
  static std::string Folder();
  // <data folder>/saves/<root>.json; raises SaveError (BadRootName) for a root
  // that is empty or would leave the folder ("..", "a/b", ...).
  static std::string PathOf(std::string_view root);
};

}  // namespace platform
