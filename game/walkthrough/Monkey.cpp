#include "game/walkthrough/Monkey.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/device/OpenLink.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keys.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/ads/AdsManager.h"
#include "game/state/SaveLoadG.h"
#include "platform/save/SaveFile.h"

namespace game {
namespace {

constexpr int kMonkeyTouch = 8;
constexpr float kLevelBound = 5000.0f;  // metres from the origin: nothing of a level lies further out

bool Finite(engine::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

Monkey::Monkey(engine::World& world) : System(world), input_(world.GetSystem<engine::InputSystem>()) {}

void Monkey::Begin(uint64_t seed) {
  random_.Seed(seed);
  running_ = true;
  // Its presses reach the store and policy links too: count them, open no browser.
  engine::SetLinkSpawner([this](const std::vector<std::string>&) {
    ++links_;
    return true;
  });
  input_.SetGamepadConnected(true);
}

void Monkey::EarlyUpdate() {
  if (!running_) return;
  float dt = world().time().deltaTime;
  clock_ += dt;
  ++frames_;
  if (world().activeSceneName() != scene_) {
    scene_ = world().activeSceneName();
    ++scenes_;
  }
  CheckInvariants();
  if (running_) Play(dt);
}

void Monkey::Play(float) {
  if (touchDown_) {  // a tap lasts one frame
    input_.ReleaseTouch(kMonkeyTouch);
    input_.SetKey(engine::Key::E, false);
    touchDown_ = false;
  }
  if (clock_ >= nextChange_) {  // a new heading and look every second or so
    stick_ = {random_.Range(-1.0f, 1.0f), random_.Range(-0.3f, 1.0f)};
    look_ = {random_.Range(-8.0f, 8.0f), random_.Range(-2.0f, 2.0f)};
    nextChange_ = clock_ + random_.Range(0.4f, 1.6f);
  }
  input_.SetLeftStick(stick_);
  input_.AddMouseMotion(look_);
  if (clock_ < nextPress_) return;
  nextPress_ = clock_ + random_.Range(0.3f, 1.2f);
  switch (random_.Range(0, 3)) {
    case 0:  // a tap at the crosshair
      input_.PressTouch(kMonkeyTouch, input_.screenSize() * 0.5f);
      touchDown_ = true;
      break;
    case 1:
      input_.SetKey(engine::Key::E, true);
      touchDown_ = true;
      break;
    default:
      PressAButton();
  }
}

// One of the interface buttons showing now, pressed where it is laid out.
void Monkey::PressAButton() {
  std::vector<engine::GameObject*> buttons;
  for (const auto& object : world().objects()) {
    if (!object || !object->activeInHierarchy()) continue;
    auto* button = object->GetComponent<engine::Button>();
    if (button && button->interactable) buttons.push_back(object.get());
  }
  if (buttons.empty()) return;
  engine::GameObject* pick = buttons[static_cast<size_t>(random_.Range(0, static_cast<int>(buttons.size()) - 1))];
  engine::Vec2 at;
  if (!engine::EventSystem::Get(world()).ScreenPointOf(*pick, at)) return;
  input_.PressTouch(kMonkeyTouch, at);
  touchDown_ = true;
  ++presses_;
}

void Monkey::CheckInvariants() {
  int adManagers = 0;
  for (const auto& object : world().objects()) {
    if (!object || !object->activeInHierarchy()) continue;
    if (object->GetComponent<AdsManager>()) ++adManagers;
    engine::Vec3 p = object->transform().position();
    if (!Finite(p)) return Fail("\"" + object->name() + "\" has a position that is not a number");
    if (object->CompareTag("Player") && p.Length() > kLevelBound)
      return Fail("the player left the level (at " + std::to_string(p.Length()) + " m from the origin)");
  }
  if (adManagers > 1) return Fail(std::to_string(adManagers) + " ad managers are active (one at most)");
  if (clock_ < nextSaveCheck_) return;
  nextSaveCheck_ = clock_ + 1.0f;
  try {
    if (platform::SaveFile::RootExists(SaveLoadG::kSaveRoot)) (void)platform::SaveFile::OpenReader(SaveLoadG::kSaveRoot);
  } catch (const platform::SaveError& e) {
    Fail(std::string("the save file cannot be loaded: ") + e.what());
  }
}

void Monkey::Fail(const std::string& why) {
  failure_ = "frame " + std::to_string(frames_) + " in \"" + scene_ + "\": " + why;
  engine::Log::Error("monkey: " + failure_);
  running_ = false;
  world().Quit(1);
}

}  // namespace game
