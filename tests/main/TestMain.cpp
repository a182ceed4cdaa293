// Test main: every test starts from the process-wide start values, with its
// own empty data folder (saves and preferences never touch the user's, and
// tests running in parallel never share one).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/ProcessState.h"
#include "engine/device/AppInfo.h"

namespace {

std::filesystem::path DataRoot() {
  return std::filesystem::temp_directory_path() / ("ridora-test-" + std::to_string(::getpid()));
}

class ResetProcessState : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& info) override {
    engine::ProcessState::ResetAll();
    std::filesystem::path dir = DataRoot() / (std::string(info.test_suite_name()) + "." + info.name());
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    engine::AppInfo::SetDataDir(dir.string());
  }
  void OnTestProgramEnd(const ::testing::UnitTest&) override {
    std::error_code ec;
    std::filesystem::remove_all(DataRoot(), ec);
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Scratch folders asked of the test framework live under this process's own
  // root too, so test programs running side by side never remove each other's.
  // A root left by a killed program whose process id came round again starts empty.
  const std::filesystem::path scratch = DataRoot() / "tmp";
  std::error_code ec;
  std::filesystem::remove_all(DataRoot(), ec);
  std::filesystem::create_directories(scratch, ec);
  ::setenv("TEST_TMPDIR", scratch.c_str(), 1);
  // Files the engine caches for itself (the sound renderer's filters) stay out of the user's home.
  ::setenv("XDG_CACHE_HOME", (DataRoot() / "cache").c_str(), 1);
  // So does the data of any program a test starts. Windowed tests draw offscreen and need no
  // sound card, and logs keep to warnings, unless the one running the tests says otherwise.
  // (CTest cannot hand these to the tests it discovers in the test programs, so they are set here.)
  ::setenv("XDG_DATA_HOME", (DataRoot() / "data-home").c_str(), 1);
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::setenv("RIDORA_QUIET", "1", 0);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetProcessState);
  const int result = RUN_ALL_TESTS();
  // A listing (the build's test discovery) ends without the end-of-program
  // event: the root goes here too, so no empty folders pile up in /tmp.
  std::filesystem::remove_all(DataRoot(), ec);
  return result;
}
