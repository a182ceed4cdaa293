/*
 * Slides this object along y towards zero at a speed taken from the screen height. The title
 * appears on arrival or when TimeChapter runs out, whichever is first, and StateChapter prevents a
 * second one.
 */
#include "game/player/CanvasBlack.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/device/AppInfo.h"

namespace game {

void CanvasBlack::Start() { Speed = SpeedForScreenHeight(engine::AppInfo::ScreenHeight()); }

void CanvasBlack::Update() {
  TimeChapter -= deltaTime();
  if (TimeChapter <= 0.0f && !StateChapter) ShowChapterTitle();

  engine::Vec3 position = transform().position();
  // At a height of 1080 Speed is 36, so a frame of 1/60 s moves 0.6 units, well within the 8-unit
  // band around zero.
  if (std::fabs(position.y) > kArrivedWithin) {
    if (Parametr == 1) position.y -= Speed * deltaTime();
    if (Parametr == 2) position.y += Speed * deltaTime();
    transform().SetPosition(position);
    return;
  }
  if (!StateChapter) ShowChapterTitle();
}

void CanvasBlack::ShowChapterTitle() {
  StateChapter = true;
  engine::GameObject* curtain = Find("CanvasBlack");
  // Without a curtain object the title is created with no parent.
  engine::GameObject* title = Instantiate("UI/Chapter1", curtain ? &curtain->transform() : nullptr, false);
  if (title) title->SetName("Chapter1");
}

ENGINE_REGISTER_COMPONENT(CanvasBlack, [](engine::Fields<CanvasBlack>& f) {
  f.Add("Parametr", &CanvasBlack::Parametr);
  f.Add("Speed", &CanvasBlack::Speed);
  f.Add("StateChapter", &CanvasBlack::StateChapter);
  f.Add("TimeChapter", &CanvasBlack::TimeChapter);
  f.NeedsObject("CanvasBlack").NeedsResource("UI/Chapter1");
});

}  // namespace game
