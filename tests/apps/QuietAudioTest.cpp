// Opening the sound card through ALSA on a machine without one: the sound
// libraries' own error lines stay out of the terminal, and the game's one
// clear warning says what happened. (With a sound card the device opens and
// nothing is printed at all.)

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/audio/AudioOutput.h"

namespace {

// Everything written to standard error while it lives.
class StderrCapture {
 public:
  StderrCapture() : path_(std::filesystem::temp_directory_path() / ("ridora-stderr-" + std::to_string(::getpid()))) {
    std::fflush(stderr);
    saved_ = ::dup(2);
    std::FILE* f = std::fopen(path_.c_str(), "w");
    ::dup2(::fileno(f), 2);
    std::fclose(f);
  }
  std::string Stop() {
    std::fflush(stderr);
    ::dup2(saved_, 2);
    ::close(saved_);
    std::ifstream in(path_);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(path_);
    return text;
  }

 private:
  std::filesystem::path path_;
  int saved_ = -1;
};

TEST(QuietAudio, WithoutASoundCardOnlyTheGamesOwnWarningIsPrinted) {
  ::setenv("SDL_AUDIODRIVER", "alsa", 1);
  StderrCapture capture;
  const bool opened = engine::AudioOutput::Open();
  const std::string printed = capture.Stop();
  engine::AudioOutput::Close();
  EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
  if (opened)
    EXPECT_EQ(printed, "");
  else
    EXPECT_NE(printed.find("No sound:"), std::string::npos) << printed;
}

}  // namespace
