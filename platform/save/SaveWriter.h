#pragma once
// Collects members of one save root and writes them with Commit().
// Made by SaveFile::OpenWriter.

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class SaveWriter {
 public:
  SaveWriter(SaveWriter&&) noexcept;
  SaveWriter& operator=(SaveWriter&&) noexcept;
  ~SaveWriter();

  // Sets a member (replacing its old value, keeping its place in the file).
  // Raises SaveError (Invalid) for a float that is not finite: JSON cannot hold it.
  void Write(std::string_view key, float value);
  void Write(std::string_view key, int value);

  // Writes every member to the root's file, replacing it atomically.
  // Raises SaveError (WriteFailed) when it cannot; the old file is then untouched.
  void Commit();

  struct Members;  // the JSON object being built

 private:
  friend class SaveFile;
  SaveWriter(std::string path, std::unique_ptr<Members> members);
  std::string path_;
  std::unique_ptr<Members> members_;
};

}  // namespace platform
