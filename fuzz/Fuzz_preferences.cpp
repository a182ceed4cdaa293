// Any preferences file: reading never crashes, a flush after a change works,
// and the file written reads back with the value set.
#include <cstdint>
#include <string>

#include "engine/device/Preferences.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::DataDir();
  fuzz::WriteFile(engine::Preferences::FilePath(), data, size);
  engine::Preferences::Reset();
  (void)engine::Preferences::GetInt("Level", 0);
  (void)engine::Preferences::GetFloat("Sensitivity", 0.5f);
  (void)engine::Preferences::GetString("Name", "");
  engine::Preferences::SetInt("FuzzCount", 7);
  fuzz::Check(engine::Preferences::Flush(), "a flush works");
  engine::Preferences::Reset();
  fuzz::Check(engine::Preferences::GetInt("FuzzCount", 0) == 7, "the flushed value reads back");
  return 0;
}
