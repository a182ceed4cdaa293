// The house is dark, but a player can make out walls, doors and furniture:
// the walkthrough bot plays the car route and every few seconds the view is
// drawn offscreen (the world only, without the interface) and measured.
// RIDORA_EXPOSURE_LOG=1 prints every frame's figures; RIDORA_EXPOSURE_DIR=folder
// writes the frames as pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/OffscreenRenderer.h"
#include "game/state/VariblesGlobal.h"
#include "game/walkthrough/Walkthrough.h"
#include "game/walkthrough/WalkthroughRoute.h"
#include "tests/harness/Harness.h"

namespace {

// Mean grey level (0..255) of a picture and the spread of its grey levels.
struct Exposure {
  float mean = 0.0f;
  float spread = 0.0f;  // the 95th minus the 5th percentile
};

Exposure Measure(const engine::Picture& p) {
  std::vector<float> grey;
  grey.reserve(static_cast<size_t>(p.width * p.height));
  double sum = 0.0;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const engine::Color c = p.At(x, y);
      const float g = 255.0f * (0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b);
      grey.push_back(g);
      sum += g;
    }
  }
  std::sort(grey.begin(), grey.end());
  Exposure e;
  e.mean = static_cast<float>(sum / static_cast<double>(grey.size()));
  e.spread = grey[grey.size() * 95 / 100] - grey[grey.size() * 5 / 100];
  return e;
}

struct Frame {
  float at;  // seconds into the route
  engine::Vec3 where;
  Exposure exposure;
};

// The frames of the car route, one every `every` seconds, until the route ends.
std::vector<Frame> RouteFrames(engine::OffscreenRenderer& renderer, float every) {
  std::vector<Frame> frames;
  game::VariblesGlobal::GameMode = 0;  // nobody interrupts the route
  harness::Harness h(1);
  EXPECT_TRUE(h.LoadScene("game"));
  game::WalkthroughRoute route;
  std::string error;
  const std::string path = std::string(RIDORA_SOURCE_CONTENT_DIR) + "/walkthroughs/game-car.json";
  EXPECT_TRUE(game::LoadWalkthroughRoute(path, route, error)) << error;
  auto& bot = h.world().GetSystem<game::Walkthrough>();
  bot.Begin(route, false);
  float next = every;
  while (bot.status() == game::Walkthrough::Status::Running) {
    h.Step();
    const float now = h.world().time().time;
    if (now < next || h.world().activeSceneName() != "game") continue;
    next += every;
    engine::GameObject* player = h.Find("FPSController");
    const engine::Picture picture = renderer.Render(h.world());
    // RIDORA_EXPOSURE_DIR=folder keeps the frames, to look at them.
    if (const char* dir = std::getenv("RIDORA_EXPOSURE_DIR")) {
      std::string ignored;
      picture.WritePng(std::string(dir) + "/frame-" + std::to_string(frames.size()) + ".png", ignored);
    }
    frames.push_back({now, player ? player->transform().position() : engine::Vec3{}, Measure(picture)});
  }
  EXPECT_EQ(bot.status(), game::Walkthrough::Status::Completed) << bot.Describe();
  return frames;
}

TEST(ExposureTest, TheCarRouteIsDarkButNeverBlack) {
  std::string error;
  auto renderer = engine::OffscreenRenderer::Create(240, 135, error);
  if (!renderer) FAIL() << "no GL context: " << error;
  const std::vector<Frame> frames = RouteFrames(*renderer, 3.0f);
  ASSERT_GT(frames.size(), 30u) << "the route ended early";

  // A dark house: a player makes out shapes in every frame; the frames that
  // are still dark (the yard behind the house, away from the moon and the
  // lanterns) are few; and the house as a whole stays dark.
  constexpr float kFloor = 10.0f;      // below this a frame is black
  constexpr float kDarkLevel = 20.0f;  // the room is hard to make out
  constexpr float kOneColour = 4.0f;   // grey levels a frame must span at least
  int dark = 0;
  std::vector<float> means;
  for (const Frame& f : frames) {
    means.push_back(f.exposure.mean);
    if (f.exposure.mean < kDarkLevel) ++dark;
    const std::string where = std::to_string(f.at) + " s in, at (" + std::to_string(f.where.x) + ", " +
                              std::to_string(f.where.y) + ", " + std::to_string(f.where.z) + ")";
    EXPECT_GE(f.exposure.mean, kFloor) << "a black frame " << where;
    EXPECT_GE(f.exposure.spread, kOneColour) << "a frame of one colour " << where;
    if (std::getenv("RIDORA_EXPOSURE_LOG"))
      std::printf("%6.1f s  (%7.2f, %5.2f, %7.2f)  mean %5.1f  spread %5.1f\n", f.at, f.where.x, f.where.y,
                  f.where.z, f.exposure.mean, f.exposure.spread);
  }
  // (with a margin, so a changed route or bot does not trip it: today about
  // one frame in six is dark)
  EXPECT_LE(dark * 10, static_cast<int>(frames.size()) * 3) << dark << " of " << frames.size() << " frames are dark";
  std::sort(means.begin(), means.end());
  EXPECT_LE(means[means.size() / 2], 80.0f) << "the median frame is no longer dark: the house must stay frightening";
}

}  // namespace
