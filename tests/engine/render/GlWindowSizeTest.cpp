// The window's drawable size is the window's real size after full-screen
// toggles and resizes, on a bare X server (no window manager): there SDL's own
// size takes the screen's size on a toggle while the window stays as it was,
// and the view was drawn cropped into it.
//
// The test runs itself again under xvfb-run (a fresh X server with no window
// manager) with RIDORA_BARE_X set; that inner run opens the real X11 window.

#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/GlWindow.h"

namespace {

// Lets SDL and the X server settle after a change.
void Settle(int milliseconds) {
  const Uint32 end = SDL_GetTicks() + static_cast<Uint32>(milliseconds);
  SDL_Event e;
  while (SDL_GetTicks() < end) {
    while (SDL_PollEvent(&e)) {
    }
    SDL_Delay(10);
  }
}

void ExpectDrawable(const engine::GlWindow& window, int width, int height, const char* after) {
  int w = 0, h = 0;
  window.DrawableSize(w, h);
  EXPECT_EQ(w, width) << after;
  EXPECT_EQ(h, height) << after;
}

void CheckOnBareX() {
  std::string error;
  engine::GlWindowOptions options;
  options.width = 800;
  options.height = 600;
  auto window = engine::GlWindow::Create(options, error);
  ASSERT_TRUE(window) << error;
  ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
  Settle(300);
  ExpectDrawable(*window, 800, 600, "opening");
  window->SetFullscreen(true);  // no window manager carries it out: the window keeps its size
  Settle(500);
  ExpectDrawable(*window, 800, 600, "the first F11");
  window->SetFullscreen(false);
  Settle(500);
  ExpectDrawable(*window, 800, 600, "the second F11");
  SDL_SetWindowSize(window->sdlWindow(), 1000, 700);
  Settle(300);
  ExpectDrawable(*window, 1000, 700, "a resize");
}

TEST(GlWindowSize, FollowsTheRealWindowThroughFullScreenTogglesWithoutAWindowManager) {
  if (std::getenv("RIDORA_BARE_X")) {
    CheckOnBareX();
    return;
  }
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string log = (std::filesystem::temp_directory_path() / ("ridora-bare-x-" + std::to_string(::getpid()))).string();
  const std::string command = "env SDL_VIDEODRIVER=x11 RIDORA_BARE_X=1 xvfb-run -a -s '-screen 0 1280x720x24' '" + self +
                              "' --gtest_filter=GlWindowSize.* > '" + log + "' 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(log);
  const std::string output{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::filesystem::remove(log);
  EXPECT_EQ(status, 0) << "the run under a bare X server failed:\n" << output;
}

}  // namespace
