/*
 * Turns frame times into a lowest and a highest rate and draws both as a label. Each OnGUI pass
 * first feeds the frame time to Sample, then draws what Label builds from the updated values.
 */
#include "game/frontend/FPS.h"

#include <cmath>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/device/AppInfo.h"

namespace game {

namespace {
std::string Plain(float value) {
  std::ostringstream out;
  // Stream output drops trailing zeros, so 60.0f reads "60".
  out << value;
  return out.str();
}
}  // namespace

void FPS::Start() {
  engine::AppInfo::SetVSyncCount(0);
  engine::AppInfo::SetTargetFrameRate(900);
  fpsRect = engine::Rect{10, 10, 400, 100};
  engine::Log::Info("#" + world().activeSceneName());
}

std::string FPS::Label() const { return "FPS Min:" + Plain(MinFPS) + " Max:" + Plain(MaxFPS); }

void FPS::Sample(float frameTime) {
  timeLeft -= frameTime;
  // The reset comes before the count, so the frame that ends a window is the first of the next.
  if (timeLeft < 0.0f) {
    timeLeft = 2.0f;
    MinFPS = 9999.0f;
    MaxFPS = 0.0f;
  }
  guiStyle.fontSize = 30;
  guiStyle.textColor = engine::Color{1, 1, 1, 1};
  if (frameTime <= 0.0f) return;  // no frame time yet: no rate to count
  // A frame of 0.0167 s gives 59.88, counted as 60.
  const float fps = std::nearbyint(1.0f / frameTime);  // halves to even
  if (fps < MinFPS) MinFPS = fps;
  if (fps > MaxFPS) MaxFPS = fps;
}

void FPS::OnGUI() {
  Sample(deltaTime());
  engine::Gui::Label(fpsRect, Label(), guiStyle);
}

ENGINE_REGISTER_COMPONENT(FPS, [](engine::Fields<FPS>& f) {
  f.Add("MinFPS", &FPS::MinFPS);
  f.Add("MaxFPS", &FPS::MaxFPS);
  f.Add("timeLeft", &FPS::timeLeft);
});

}  // namespace game
