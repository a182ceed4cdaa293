/*
 * Plays a scripted route by feeding the input system sticks, touches and keys, one step at a time.
 * Begin takes over the route and resets the bookkeeping; from then on EarlyUpdate runs the guards
 * each frame, prepares the step when its phase is Start, checks its timeout and hands it to
 * RunStep. A step ends through NextStep or Fail, and Finish closes the route, with an exit code if
 * asked. The step list changes during play: codes and doors insert steps and a failed optional
 * step is erased, so index_ is the lasting position and a reference to a step is not.
 */
#include "game/walkthrough/Walkthrough.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldPointer.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/EventSystem.h"
#include "game/state/VariblesGlobal.h"
#include "game/walkthrough/WalkthroughSupport.h"
#include "game/world/DoorBase.h"

namespace game {

using namespace walkthrough;

Walkthrough::Walkthrough(engine::World& world)
    : System(world), input_(world.GetSystem<engine::InputSystem>()), senses_(world) {
  // The engine's yaw convention: which way a positive turn about the vertical goes.
  yawSign_ = (engine::Quat::Euler(0.0f, 90.0f, 0.0f) * Vec3::Forward()).x > 0 ? 1.0f : -1.0f;
}

// Can be called again for another route, since the records of the last one are cleared here. An
// empty route completes at once: EarlyUpdate and Describe index the list while the status is
// Running and need at least one step.
void Walkthrough::Begin(WalkthroughRoute route, bool quitWhenDone) {
  route_ = std::move(route);
  quitWhenDone_ = quitWhenDone;
  index_ = 0;
  failure_.clear();
  doorsTried_.clear();
  carefulWait_ = 0;
  hideStepOf_ = -1;
  refusedWardrobe_.Reset();
  refusedAt_ = -1e9;
  away_ = Away::None;
  tracks_.clear();
  ForgetShelter();
  // Deaths, scene loads and the scene name start from the present values, not from zero, as the
  // game may have been running before the route.
  deathsSeen_ = VariblesGlobal::Death;
  sceneLoadsSeen_ = world().sceneLoadCount();
  sceneSeen_ = world().activeSceneName();
  encounters_ = {};
  status_ = Status::Running;
  routeStart_ = Clock();
  phase_ = Phase::Start;
  if (route_.steps.empty()) Finish(Status::Completed);
}

std::string Walkthrough::Describe() const {
  switch (status_) {
    case Status::Idle:
      return "not started";
    case Status::Completed:
      return "completed";
    case Status::Running:
      // index_ counts from 0 and the message from 1, so index_ 4 in a list of 12 reads "step 5 of
      // 12". Inserted steps count too, so the total can grow during a run.
      return "not finished: stopped at step " + std::to_string(index_ + 1) + " of " +
             std::to_string(route_.steps.size()) + " " + route_.steps[static_cast<size_t>(index_)].text;
    case Status::Failed:
      return failure_;
  }
  // Reached only if status_ holds none of the values above.
  return {};
}

// The player and the path belong to the scene that is going. Touches and stick are let go so that
// no input stays held into the next scene.
void Walkthrough::SceneUnloading() {
  player_.Reset();
  path_.clear();
  input_.ReleaseAllTouches();
  input_.SetLeftStick({});
}

// Keeps the player found last and searches by name again once that one is gone or inactive. The
// result can be null, so callers check it.
engine::GameObject* Walkthrough::FindPlayer() {
  engine::GameObject* p = player_.Get();
  if (!p || !p->activeInHierarchy()) {
    p = world().Find("FPSController");
    player_ = p;
  }
  return p;
}

engine::GameObject* Walkthrough::Camera() const {
  engine::Camera* cam = engine::Camera::Active(world());
  return cam ? &cam->gameObject() : nullptr;
}

// Degrees from the +z axis: (0, 0, 1) gives 0, and (1, 0, 0) gives atan2(1, 0), which is 90, times
// yawSign_. Height is ignored.
float Walkthrough::YawOf(Vec3 v) const { return std::atan2(v.x, v.z) * engine::kRad2Deg * yawSign_; }

// ---- the frame --------------------------------------------------------------------

void Walkthrough::EarlyUpdate() {
  if (status_ != Status::Running) return;
  const float dt = world().time().unscaledDeltaTime;
  // A running average that moves a fifth of the way to each new frame time: from 16 ms, one frame
  // of 66 ms lifts it only to 26 ms. The first frame sets it directly.
  frameTime_ = frameTime_ > 0 ? frameTime_ + (dt - frameTime_) * 0.2f : dt;
  turnNow_ = 0;
  // A stick left alone is let go; each step pushes it again while it walks.
  input_.SetGamepadConnected(true);
  input_.SetLeftStick({});
  input_.SetPointerLocked(true);
  if (Clock() - routeStart_ > route_.timeLimit) {
    Fail("the route's time limit of " + std::to_string(static_cast<int>(route_.timeLimit)) + " s ran out");
    return;
  }
  if (LevelStartedAgain()) return;
  if (!SkipStepsOfOtherModes()) return;
  // Taken only after the calls above, and it points into route_.steps: an insertion or erasure
  // there leaves it dangling.
  const WalkthroughStep& step = route_.steps[static_cast<size_t>(index_)];
  if (KeepAway(step, dt)) return;
  if (phase_ == Phase::Start) {
    std::string unused;
    if (!step.condition.isNull() && !WalkthroughCheckHolds(world(), step.condition, unused)) {
      NextStep();  // its "if" does not hold: passed over
      return;
    }
    // The waits come before stepStart_ is set, so time spent in them does not count against the
    // step's timeout. The condition above is judged again on each frame that a wait holds the step
    // back.
    if (WaitForQuiet(step, dt)) return;
    if (WaitForHerToPass(step, dt)) return;
    stepStart_ = Clock();
    phaseTime_ = 0;
    tries_ = 0;
    blocked_ = 0;
    reachNow_ = step.reach;
    aimToleranceNow_ = 1e9f;
    hasStand_ = false;
    standTimer_ = 0;
    path_.clear();
    replanTimer_ = 0;
    stuck_ = 0;
    progressTimer_ = 0;
    bestLeft_ = 1e9f;
    dodgeTimer_ = 0;
    detourTimer_ = 0;
    sideStep_ = 0;
    phase_ = Phase::Move;
  }
  phaseTime_ += dt;
  // A timeout of 0 or less means no limit for the step.
  if (step.timeout > 0 && Clock() - stepStart_ > step.timeout) {
    std::string why = "timed out after " + std::to_string(static_cast<int>(step.timeout)) + " s";
    if (step.kind == Kind::Until) {
      std::string detail;
      // Run again only for its detail text, which tells what the check found at the end.
      WalkthroughCheckHolds(world(), step.check, detail);
      why += " (" + detail + ")";
    }
    Fail(why);
    return;
  }
  if (step.kind == Kind::Code) {
    ExpandCode(step);  // changes the step list: `step` is not used after this
    return;
  }
  RunStep(step, dt);
}

// The digits on the note become one tap per key, run as the next steps.
void Walkthrough::ExpandCode(const WalkthroughStep& step) {
  engine::GameObject* note = world().FindIncludingInactive(step.target);
  engine::TextMesh* writing = note ? note->GetComponentInChildren<engine::TextMesh>(true) : nullptr;
  if (!writing) {
    Fail("there is no note \"" + step.target + "\" with writing to read");
    return;
  }
  std::vector<WalkthroughStep> taps;
  for (char c : writing->text) {
    // Everything but digits is skipped, with order and repeats kept: "4-0 4" gives taps for 4, 0
    // and 4. With keys "Key", the first target is "Key4".
    if (c < '0' || c > '9') continue;
    WalkthroughStep tap;
    tap.kind = Kind::Tap;
    tap.target = step.keys + c;
    tap.reach = step.reach;
    tap.tries = 1;
    tap.timeout = 60.0f;
    tap.fromCode = true;
    tap.text = "{\"tap\":\"" + tap.target + "\"} (code " + writing->text + ")";
    taps.push_back(std::move(tap));
  }
  if (taps.empty()) {
    Fail("the note \"" + step.target + "\" shows no digits (\"" + writing->text + "\")");
    return;
  }
  // The taps go right behind this step: at index_ 4, three taps land at 5 to 7, and NextStep moves
  // on to 5.
  auto at = route_.steps.begin() + index_ + 1;
  route_.steps.insert(at, taps.begin(), taps.end());
  NextStep();
}

// Expects a flat heading of length 1. On true, a tap has been inserted before the current step, so
// the caller must drop its step reference and leave the frame.
bool Walkthrough::OpenDoorInTheWay(Vec3 heading) {
  engine::GameObject* player = FindPlayer();
  if (!player) return false;
  const Vec3 at = player->transform().position();
  for (DoorBase* door : world().FindComponents<DoorBase>()) {
    if (door->Open) continue;
    const std::string& name = door->gameObject().name();
    // the middle of the leaf, in front of the player and on its storey
    const Vec3 leaf = AimPoint(door->gameObject());
    const Vec3 to = Flat(leaf - at);
    if (std::fabs(leaf.y - at.y) > 1.5f) continue;
    // Within 2 m and roughly 72 degrees either side of the heading (cosine 0.3).
    if (to.Length() > 2.0f || engine::Dot(to.Normalized(), heading) < 0.3f) continue;
    // tried twice, or a moment ago: it stays shut, or it is not the way
    if (!TryDoorAgain(name)) continue;
    TapDoorFirst(name, 2, engine::JsonValue::MakeObject({{"open", engine::JsonValue::MakeString(name)}}),
                 "a closed door in the way");
    return true;
  }
  return false;
}

// Not a mere query: true also records an attempt. A door tried at 100 s is refused at 105 s,
// allowed at 110 s, and refused after that while its entry stands.
bool Walkthrough::TryDoorAgain(const std::string& name) {
  auto& tried = doorsTried_[name];
  if (tried.count >= 2 || (tried.count > 0 && Clock() - tried.at < 10.0)) return false;
  ++tried.count;
  tried.at = Clock();
  return true;
}

// Puts the tap at index_ itself, which pushes the interrupted step one place back. That step then
// begins afresh from Start, with a new timeout, whether the tap succeeds or, being optional, is
// given up and erased.
void Walkthrough::TapDoorFirst(const std::string& name, int tries, engine::JsonValue check, const char* why) {
  WalkthroughStep tap;
  tap.kind = Kind::Tap;
  tap.target = name;
  tap.reach = 3.5f;
  tap.tries = tries;
  tap.timeout = 30.0f;
  tap.check = std::move(check);
  tap.text = "{\"tap\":\"" + name + "\"} (" + why + ")";
  tap.optional = true;
  tap.byBot = true;
  route_.steps.insert(route_.steps.begin() + index_, std::move(tap));
  phase_ = Phase::Start;
  input_.SetLeftStick({});
}

// Looks for the door on the hit object itself; null, or something other than an open door, gives
// false.
bool Walkthrough::ShutTheDoorInTheWay(engine::GameObject* hit) {
  DoorBase* door = hit ? hit->GetComponent<DoorBase>() : nullptr;
  if (!door || !door->Open) return false;
  const std::string& name = hit->name();
  if (!TryDoorAgain(name + " (shut)")) return false;  // counted apart from opening it
  TapDoorFirst(name, 1, {}, "an open door in the way of a tap");
  return true;
}

void Walkthrough::RunStep(const WalkthroughStep& step, float dt) {
  std::string why;
  switch (step.kind) {
    case Kind::Go:
      StepGo(step, dt);
      break;
    case Kind::Tap:
      StepTap(step, dt);
      break;
    case Kind::Press:
      StepPress(step);
      break;
    case Kind::Wait:
      // The small tolerance absorbs rounding in the summed frame times, which could otherwise cost
      // one more frame.
      if (phaseTime_ >= step.seconds - 1e-4f) NextStep();
      break;
    case Kind::Expect:
      // Judged once, and a miss fails the step; Until below asks again every frame until its
      // timeout.
      if (WalkthroughCheckHolds(world(), step.check, why)) NextStep();
      else Fail(why);
      break;
    case Kind::Until:
      if (WalkthroughCheckHolds(world(), step.check, why)) NextStep();
      else if (!step.dismiss.empty()) Dismiss(step.dismiss);
      break;
    case Kind::Code:
      break;  // expanded into taps before it runs
    case Kind::Key:
      StepKey(step);
      break;
    case Kind::Stun:
      StepStun(step, dt);
      break;
    case Kind::Hide:
      StepHideIn(step);
      break;
  }
}

void Walkthrough::NextStep() {
  input_.SetLeftStick({});
  if (engine::GameObject* p = FindPlayer()) {
    engine::Log::Info("walkthrough: step " + std::to_string(index_ + 1) + " done at " +
                      FormatPoint(p->transform().position()) + ", " +
                      std::to_string(Clock() - routeStart_).substr(0, 6) + " s in");
  }
  ++index_;
  phase_ = Phase::Start;
  if (index_ >= static_cast<int>(route_.steps.size())) Finish(Status::Completed);
}

// An optional step is logged and erased while the route keeps running; the following step slides
// into index_ and starts there. The log line must come before the erase, which destroys what step
// refers to.
void Walkthrough::Fail(const std::string& why) {
  const WalkthroughStep& step = route_.steps[static_cast<size_t>(index_)];
  if (step.optional) {
    engine::Log::Info("walkthrough: gave up " + step.text + ": " + why);
    route_.steps.erase(route_.steps.begin() + index_);
    phase_ = Phase::Start;
    input_.SetLeftStick({});
    input_.SetKey(engine::Key::E, false);
    return;
  }
  failure_ = "failed at step " + std::to_string(index_ + 1) + " of " + std::to_string(route_.steps.size()) + " " +
             step.text + ": " + why;
  if (engine::GameObject* p = FindPlayer()) failure_ += " (player at " + FormatPoint(p->transform().position()) + ")";
  Finish(Status::Failed);
}

// The status is set first because Describe reads it. Stick, key and touch are released so that
// nothing stays held when the player takes over.
void Walkthrough::Finish(Status status) {
  status_ = status;
  input_.SetLeftStick({});
  input_.SetKey(engine::Key::E, false);
  input_.ReleaseTouch(kButtonTouch);
  if (status == Status::Failed) engine::Log::Warn("walkthrough " + route_.source + ": " + failure_);
  if (quitWhenDone_) world().Quit(status == Status::Completed ? 0 : 1);
  else engine::Log::Info("walkthrough " + route_.source + " " + Describe() + ": the controls are yours");
}

// ---- press ----------------------------------------------------------------------------

void Walkthrough::StepPress(const WalkthroughStep& step) {
  // Finger down in this frame, up in the next, then a pause of kSettleSeconds counted from the
  // release. A missing button fails at once, without waiting for it to appear.
  if (phase_ == Phase::Move) {
    engine::GameObject* button = world().Find(step.target);
    Vec2 at;
    if (!button) {
      Fail("there is no active interface object \"" + step.target + "\"");
      return;
    }
    if (!engine::EventSystem::Get(world()).ScreenPointOf(*button, at)) {
      Fail("\"" + step.target + "\" is not laid out on an active canvas");
      return;
    }
    input_.PressTouch(kButtonTouch, at);
    phase_ = Phase::PressDown;
    return;
  }
  if (phase_ == Phase::PressDown) {
    input_.ReleaseTouch(kButtonTouch);
    phase_ = Phase::Settle;
    phaseTime_ = 0;
    return;
  }
  if (phaseTime_ >= kSettleSeconds) NextStep();
}

}  // namespace game
