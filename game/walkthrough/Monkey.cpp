#include "game/walkthrough/Monkey.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Events.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/device/OpenLink.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keys.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/ads/AdsManager.h"
#include "game/opponents/Opponent.h"
#include "game/state/SaveLoadG.h"
#include "game/state/VariblesGlobal.h"
#include "game/world/ActionCar.h"
#include "game/world/canoe.h"
#include "platform/save/SaveFile.h"

namespace game {
namespace {

constexpr int kMonkeyTouch = 8;
constexpr float kFarBound = 5000.0f;     // metres from the origin: nothing of a level lies further out
constexpr float kLevelStay = 30.0f;      // seconds in a level before the ways out are favoured
constexpr float kMenuStay = 1.5f;        // the same on a menu screen
constexpr float kPressToScene = 6.0f;    // a scene change this soon after a press is the press's doing
constexpr float kLevelHeadroom = 50.0f;  // metres above the level that still count as inside (jumps, ladders)

bool Finite(engine::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool Within(const engine::GameObject& object, const engine::GameObject& root) {
  for (const engine::Transform* t = &object.transform(); t; t = t->parent())
    if (&t->gameObject() == &root) return true;
  return false;
}

// A button's name with its parents' ("PanelSetup/Back"), as stable as the scene.
std::string ButtonName(const engine::GameObject& button) {
  std::string name = button.name();
  const engine::Transform* t = button.transform().parent();
  for (int up = 0; t && up < 2; ++up, t = t->parent()) name = t->gameObject().name() + "/" + name;
  return name;
}

// The main menu's EXIT and the pause menu's QUIT end the program; the soak has to go on.
bool EndsTheProgram(const engine::Button& button) {
  return std::any_of(button.onClick.begin(), button.onClick.end(), [](const engine::ButtonCall& call) {
    return call.method == "ExitApp" || call.method == "Quit";
  });
}

void PutBeside(engine::GameObject& player, const engine::GameObject& target) {
  auto* controller = player.GetComponent<engine::CharacterController>();
  if (controller) controller->SetEnabled(false);
  player.transform().SetPosition(target.transform().position() + engine::Vec3{0, 0.5f, 0});
  if (controller) controller->SetEnabled(true);
}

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
  float dt = world().time().unscaledDeltaTime;  // menus and ads stop the game clock, not the player
  clock_ += dt;
  ++frames_;
  if (world().activeSceneName() != scene_) EnterScene();
  CheckInvariants();
  if (running_) Play(dt);
}

void Monkey::EnterScene() {
  const std::string from = scene_;
  scene_ = world().activeSceneName();
  ++scenes_;
  ++entries_[scene_];
  visited_.insert(scene_);
  if (!lastPress_.empty() && clock_ - lastPressAt_ <= kPressToScene) leadsTo_[lastPress_] = scene_;
  lastPress_.clear();
  sceneSince_ = clock_;
  levelKnown_ = false;
  outsideSince_ = -1;
}

void Monkey::Play(float) {
  if (touchDown_) {  // a tap lasts one frame
    input_.ReleaseTouch(kMonkeyTouch);
    input_.SetKey(engine::Key::E, false);
    touchDown_ = false;
  }
  const bool inLevel = world().Find("FPSController") != nullptr;
  if (clock_ >= nextChange_) {  // a new heading and look every second or so
    stick_ = {random_.Range(-1.0f, 1.0f), random_.Range(-0.3f, 1.0f)};
    look_ = {random_.Range(-8.0f, 8.0f), random_.Range(-2.0f, 2.0f)};
    nextChange_ = clock_ + random_.Range(0.4f, 1.6f);
  }
  input_.SetLeftStick(stick_);
  input_.AddMouseMotion(look_);
  if (clock_ < nextPress_) return;
  nextPress_ = clock_ + random_.Range(0.3f, 1.2f);
  if (inLevel && clock_ - sceneSince_ > kLevelStay && TakeTheShortWayOut()) return;
  // Menus are played with their buttons; in a level a third of the presses are buttons.
  const int pick = inLevel ? random_.Range(0, 3) : (random_.Range(0, 4) == 0 ? 0 : 2);  // Range: max exclusive
  switch (pick) {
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

// One of the interface buttons showing now, pressed where it is laid out:
// never pressed here first, then those that led to the scenes seen least; the
// ways out of a level wait until the monkey has been there a while.
void Monkey::PressAButton() {
  std::vector<engine::GameObject*> buttons;
  std::vector<float> weights;
  const bool inLevel = world().Find("FPSController") != nullptr;
  const bool stayed = clock_ - sceneSince_ > (inLevel ? kLevelStay : kMenuStay);
  float total = 0;
  for (const auto& object : world().objects()) {
    if (!object || !object->activeInHierarchy()) continue;
    auto* button = object->GetComponent<engine::Button>();
    if (!button || !button->interactable || EndsTheProgram(*button)) continue;
    const std::string key = scene_ + "|" + ButtonName(*object);
    float weight = 1.0f;
    if (auto lead = leadsTo_.find(key); lead != leadsTo_.end()) {
      weight = stayed ? 1.0f + 12.0f / static_cast<float>(1 + entries_[lead->second]) : 0.1f;
    } else if (tries_[key] == 0) {
      weight = 10.0f;
    }
    buttons.push_back(object.get());
    weights.push_back(weight);
    total += weight;
  }
  if (buttons.empty()) return;
  float at = random_.Range(0.0f, total);
  size_t choice = 0;
  while (choice + 1 < buttons.size() && at > weights[choice]) at -= weights[choice++];
  engine::GameObject* pick = buttons[choice];
  engine::Vec2 point;
  if (!engine::EventSystem::Get(world()).ScreenPointOf(*pick, point)) return;
  input_.PressTouch(kMonkeyTouch, point);
  touchDown_ = true;
  ++presses_;
  lastPress_ = scene_ + "|" + ButtonName(*pick);
  ++tries_[lastPress_];
  lastPressAt_ = clock_;
}

// The chapter's exit with what it needs in hand: the car with its wheels,
// petrol and keys (chapter 1), the canoe with its paddle (chapter 2); in Heavy
// a place beside an opponent (the bad ending). Only while that ending has not
// been seen yet.
bool Monkey::TakeTheShortWayOut() {
  engine::GameObject* player = world().Find("FPSController");
  if (!player) return false;
  if (!visited_.count("badend") && VariblesGlobal::GameMode == 2) {
    // Heavy: one catch ends the game in the bad ending. Stand beside an opponent and let it.
    auto opponents = world().FindComponents<Opponent>();
    if (!opponents.empty()) {
      if (clock_ < nextOpponentVisit_) return false;
      PutBeside(*player, opponents[static_cast<size_t>(random_.Range(0, static_cast<int>(opponents.size())))]
                             ->gameObject());
      nextOpponentVisit_ = clock_ + 10.0f;
      levelKnown_ = false;
      return true;
    }
  }
  Tappable* exit = nullptr;
  if (!visited_.count("final")) {
    if (auto cars = world().FindComponents<ActionCar>(); !cars.empty()) {
      VariblesGlobal::carKoleso = ActionCar::kWheelsNeeded;
      VariblesGlobal::carBenzin = 1;
      VariblesGlobal::SelectObject = "keycar";
      exit = cars.front();
    }
  }
  if (!exit && !visited_.count("final2")) {
    if (auto canoes = world().FindComponents<canoe>(); !canoes.empty()) {
      VariblesGlobal::SelectObject = "canoePaddle";
      exit = canoes.front();
    }
  }
  if (!exit) return false;
  PutBeside(*player, exit->gameObject());
  const engine::PointerEvent tap{};
  exit->OnPointerDown(tap);
  exit->OnPointerUp(tap);
  ++shortcuts_;
  lastPress_.clear();
  levelKnown_ = false;  // measured again: the player moved on purpose
  return true;
}

void Monkey::CheckInvariants() {
  int adManagers = 0;
  engine::GameObject* player = nullptr;
  for (const auto& object : world().objects()) {
    if (!object || !object->activeInHierarchy()) continue;
    if (object->GetComponent<AdsManager>()) ++adManagers;
    engine::Vec3 p = object->transform().position();
    if (!Finite(p)) return Fail("\"" + object->name() + "\" has a position that is not a number");
    if (object->CompareTag("Player")) {
      if (p.Length() > kFarBound)
        return Fail("the player left the level (at " + std::to_string(p.Length()) + " m from the origin)");
      player = object.get();
    }
  }
  if (adManagers > 1) return Fail(std::to_string(adManagers) + " ad managers are active (one at most)");
  if (player) CheckPlayerInLevel(*player);
  if (!running_ || clock_ < nextSaveCheck_) return;
  nextSaveCheck_ = clock_ + 1.0f;
  try {
    if (platform::SaveFile::RootExists(SaveLoadG::kSaveRoot)) (void)platform::SaveFile::OpenReader(SaveLoadG::kSaveRoot);
  } catch (const platform::SaveError& e) {
    Fail(std::string("the save file cannot be loaded: ") + e.what());
  }
}

// Inside the box of the level's static colliders (with a margin, and room
// above), or back inside within kRespawnSeconds.
void Monkey::CheckPlayerInLevel(engine::GameObject& player) {
  if (!levelKnown_) {
    bool any = false;
    engine::Vec3 lo{}, hi{};
    for (engine::Collider* c : world().FindComponents<engine::Collider>()) {
      if (c->isTrigger || !c->enabled() || c->attachedRigidbody() || Within(c->gameObject(), player)) continue;
      const engine::Bounds b = c->bounds();
      if (!Finite(b.min()) || !Finite(b.max())) continue;
      lo = any ? engine::Vec3{std::min(lo.x, b.min().x), std::min(lo.y, b.min().y), std::min(lo.z, b.min().z)}
               : b.min();
      hi = any ? engine::Vec3{std::max(hi.x, b.max().x), std::max(hi.y, b.max().y), std::max(hi.z, b.max().z)}
               : b.max();
      any = true;
    }
    if (!any) return;
    lo = lo - engine::Vec3{kLevelMargin, kLevelMargin, kLevelMargin};
    hi = hi + engine::Vec3{kLevelMargin, kLevelHeadroom, kLevelMargin};
    level_.center = (lo + hi) * 0.5f;
    level_.extents = (hi - lo) * 0.5f;
    levelKnown_ = true;
  }
  const engine::Vec3 p = player.transform().position();
  if (level_.Contains(p)) {
    if (outsideSince_ >= 0) ++respawns_;
    outsideSince_ = -1;
    return;
  }
  if (outsideSince_ < 0) outsideSince_ = clock_;
  if (clock_ - outsideSince_ > kRespawnSeconds)
    Fail("the player is outside the level (at " + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
         std::to_string(p.z) + ") and was not put back within " + std::to_string(static_cast<int>(kRespawnSeconds)) +
         " s");
}

void Monkey::Fail(const std::string& why) {
  failure_ = "frame " + std::to_string(frames_) + " in \"" + scene_ + "\": " + why;
  engine::Log::Error("monkey: " + failure_);
  running_ = false;
  world().Quit(1);
}

}  // namespace game
