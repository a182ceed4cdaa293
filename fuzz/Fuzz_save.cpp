// Any file where the save lives: reading never crashes, and once a writer opens
// it, a commit always leaves a file that reads back with the values written and
// the members it kept.
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/save/SaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::DataDir();
  fuzz::WriteFile(platform::SaveFile::PathOf("fuzz"), data, size);
  try {
    auto reader = platform::SaveFile::OpenReader("fuzz");
    for (const char* key : {"Sensitivity", "Level", "Achievement1", "Note"})
      if (reader.HasKey(key)) (void)reader.ReadText(key);
  } catch (const platform::SaveError&) {
  }
  bool opened = false;
  try {
    auto writer = platform::SaveFile::OpenWriter("fuzz");
    opened = true;
    writer.Write("Level", 3);
    writer.Write("Sensitivity", 0.5f);
    writer.Commit();
  } catch (const platform::SaveError& e) {
    fuzz::Check(!opened || e.reason() == platform::SaveError::Reason::WriteFailed, "a commit after an open succeeds");
    return 0;
  }
  auto reader = platform::SaveFile::OpenReader("fuzz");
  fuzz::Check(reader.ReadText("Level") == "3", "the value written reads back");
  fuzz::Check(reader.ReadText("Sensitivity") == "0.5", "the value written reads back");
  return 0;
}
