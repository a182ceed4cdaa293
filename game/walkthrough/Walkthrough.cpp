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

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;
using Kind = WalkthroughStep::Kind;

constexpr int kButtonTouch = 7;          // the finger that presses interface buttons
constexpr float kCornerReached = 0.35f;  // metres (horizontal) to count a path corner as passed
constexpr float kReplanSeconds = 0.5f;
constexpr float kProgressSeconds = 2.0f;
constexpr float kProgressMetres = 0.25f;
constexpr int kMaxStuck = 6;
constexpr float kDodgeSeconds = 0.6f;
constexpr float kSettleSeconds = 0.25f;  // after a tap, before looking at its effect
constexpr float kTapCheckSeconds = 1.5f; // how long a tap's "until" may take to show
constexpr int kMaxBlocked = 6;
constexpr float kBodyAboveFloor = 0.95f;  // the player's centre over the floor
constexpr float kEyeAboveBody = 0.8f;     // the camera over the player's centre

Vec3 Flat(Vec3 v) { return {v.x, 0.0f, v.z}; }
float FlatDistance(Vec3 a, Vec3 b) { return Flat(a - b).Length(); }

std::string FormatPoint(Vec3 p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return buf;
}

// What the player's width touches just ahead, for a stuck walk's message.
std::string InTheWay(engine::World& world, engine::GameObject& player, Vec3 dir) {
  std::string names;
  const Vec3 ahead = player.transform().position() + dir * 0.35f;
  for (float up : {-0.5f, 0.0f, 0.5f}) {
    for (engine::Collider* c : engine::Physics::OverlapSphere(world, ahead + Vec3{0, up, 0}, 0.4f)) {
      const std::string& name = c->gameObject().name();
      if (&c->gameObject() == &player || names.find("\"" + name + "\"") != std::string::npos) continue;
      names += (names.empty() ? "" : ", ") + ("\"" + name + "\"");
    }
  }
  return names.empty() ? std::string{} : "; touching " + names;
}

// A nudge away from what the player's side brushes against (a door jamb, an
// open leaf): paths keep the walkers' clearance, which is less than the
// player's width, so the stick leans off the edge it would catch on.
Vec3 AwayFromEdges(engine::World& world, engine::GameObject& player) {
  constexpr float kReach = 0.62f;
  const Vec3 at = player.transform().position();
  Vec3 push{};
  for (engine::Collider* c : engine::Physics::OverlapSphere(world, at, kReach)) {
    const engine::Transform* t = &c->gameObject().transform();
    bool own = false;
    for (; t && !own; t = t->parent()) own = &t->gameObject() == &player;
    if (own) continue;
    const engine::Bounds b = c->bounds();
    if (b.max().y < at.y - 0.6f || b.min().y > at.y + 1.0f) continue;  // floor underfoot, ceiling overhead
    const Vec3 nearest{std::clamp(at.x, b.min().x, b.max().x), at.y, std::clamp(at.z, b.min().z, b.max().z)};
    const Vec3 away = Flat(at - nearest);
    const float d = away.Length();
    if (d < 1e-3f || d >= kReach) continue;  // standing over it (a slope, a big box) or clear of it
    push = push + away * ((kReach - d) / (kReach * d));
  }
  return push;
}

std::string FormatMetres(float m) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f m", m);
  return buf;
}

}  // namespace

Walkthrough::Walkthrough(engine::World& world)
    : System(world), input_(world.GetSystem<engine::InputSystem>()) {
  // The engine's yaw convention: which way a positive turn about the vertical goes.
  yawSign_ = (engine::Quat::Euler(0.0f, 90.0f, 0.0f) * Vec3::Forward()).x > 0 ? 1.0f : -1.0f;
}

void Walkthrough::Begin(WalkthroughRoute route, bool quitWhenDone) {
  route_ = std::move(route);
  quitWhenDone_ = quitWhenDone;
  index_ = 0;
  failure_.clear();
  status_ = Status::Running;
  routeStart_ = world().time().time;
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
      return "not finished: stopped at step " + std::to_string(index_ + 1) + " of " +
             std::to_string(route_.steps.size()) + " " + route_.steps[static_cast<size_t>(index_)].text;
    case Status::Failed:
      return failure_;
  }
  return {};
}

void Walkthrough::SceneUnloading() {
  player_.Reset();
  path_.clear();
  input_.ReleaseAllTouches();
  input_.SetLeftStick({});
}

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

float Walkthrough::YawOf(Vec3 v) const { return std::atan2(v.x, v.z) * engine::kRad2Deg * yawSign_; }

// ---- the frame --------------------------------------------------------------------

void Walkthrough::EarlyUpdate() {
  if (status_ != Status::Running) return;
  const float dt = world().time().deltaTime;
  // A stick left alone is let go; each step pushes it again while it walks.
  input_.SetGamepadConnected(true);
  input_.SetLeftStick({});
  input_.SetPointerLocked(true);
  if (world().time().time - routeStart_ > route_.timeLimit) {
    Fail("the route's time limit of " + std::to_string(static_cast<int>(route_.timeLimit)) + " s ran out");
    return;
  }
  const WalkthroughStep& step = route_.steps[static_cast<size_t>(index_)];
  if (phase_ == Phase::Start) {
    stepStart_ = world().time().time;
    phaseTime_ = 0;
    tries_ = 0;
    blocked_ = 0;
    reachNow_ = step.reach;
    hasStand_ = false;
    standTimer_ = 0;
    path_.clear();
    replanTimer_ = 0;
    stuck_ = 0;
    progressTimer_ = 0;
    bestLeft_ = 1e9f;
    dodgeTimer_ = 0;
    phase_ = Phase::Move;
  }
  phaseTime_ += dt;
  if (step.timeout > 0 && world().time().time - stepStart_ > step.timeout) {
    std::string why = "timed out after " + std::to_string(static_cast<int>(step.timeout)) + " s";
    if (step.kind == Kind::Until) {
      std::string detail;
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
    if (c < '0' || c > '9') continue;
    WalkthroughStep tap;
    tap.kind = Kind::Tap;
    tap.target = step.keys + c;
    tap.reach = step.reach;
    tap.tries = 1;
    tap.timeout = 60.0f;
    tap.text = "{\"tap\":\"" + tap.target + "\"} (code " + writing->text + ")";
    taps.push_back(std::move(tap));
  }
  if (taps.empty()) {
    Fail("the note \"" + step.target + "\" shows no digits (\"" + writing->text + "\")");
    return;
  }
  auto at = route_.steps.begin() + index_ + 1;
  route_.steps.insert(at, taps.begin(), taps.end());
  NextStep();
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
      if (phaseTime_ >= step.seconds - 1e-4f) NextStep();
      break;
    case Kind::Expect:
      if (WalkthroughCheckHolds(world(), step.check, why)) NextStep();
      else Fail(why);
      break;
    case Kind::Until:
      if (WalkthroughCheckHolds(world(), step.check, why)) NextStep();
      break;
    case Kind::Code:
      break;  // expanded into taps before it runs
  }
}

void Walkthrough::NextStep() {
  input_.SetLeftStick({});
  if (engine::GameObject* p = FindPlayer()) {
    engine::Log::Info("walkthrough: step " + std::to_string(index_ + 1) + " done at " +
                      FormatPoint(p->transform().position()) + ", " +
                      std::to_string(world().time().time - routeStart_).substr(0, 6) + " s in");
  }
  ++index_;
  phase_ = Phase::Start;
  if (index_ >= static_cast<int>(route_.steps.size())) Finish(Status::Completed);
}

void Walkthrough::Fail(const std::string& why) {
  const WalkthroughStep& step = route_.steps[static_cast<size_t>(index_)];
  failure_ = "failed at step " + std::to_string(index_ + 1) + " of " + std::to_string(route_.steps.size()) + " " +
             step.text + ": " + why;
  if (engine::GameObject* p = FindPlayer()) failure_ += " (player at " + FormatPoint(p->transform().position()) + ")";
  Finish(Status::Failed);
}

void Walkthrough::Finish(Status status) {
  status_ = status;
  input_.SetLeftStick({});
  input_.SetKey(engine::Key::E, false);
  input_.ReleaseTouch(kButtonTouch);
  if (status == Status::Failed) engine::Log::Warn("walkthrough " + route_.source + ": " + failure_);
  if (quitWhenDone_) world().Quit(status == Status::Completed ? 0 : 1);
  else engine::Log::Info("walkthrough " + route_.source + " " + Describe() + ": the controls are yours");
}

// ---- go -----------------------------------------------------------------------------

void Walkthrough::StepGo(const WalkthroughStep& step, float dt) {
  std::string holds;
  if (!step.check.isNull() && WalkthroughCheckHolds(world(), step.check, holds)) {
    NextStep();
    return;
  }
  Vec3 goal = step.point;
  if (!step.target.empty()) {
    engine::GameObject* target = world().Find(step.target);
    if (!target) {
      Fail("there is no active object \"" + step.target + "\"");
      return;
    }
    goal = target->transform().position();
  }
  std::string why;
  if (step.straight ? WalkStraight(goal, step.within, dt, why) : WalkTowards(goal, step.within, dt, why)) NextStep();
  else if (!why.empty()) Fail(why);
}

bool Walkthrough::WalkTowards(Vec3 goal, float within, float dt, std::string& why) {
  engine::GameObject* player = FindPlayer();
  if (!player) {
    why = "there is no active player \"FPSController\" in scene \"" + world().activeSceneName() + "\"";
    return false;
  }
  const Vec3 at = player->transform().position();
  if ((goal - at).Length() <= within) return true;

  replanTimer_ -= dt;
  if (path_.empty() || replanTimer_ <= 0) {
    Replan(goal);
    replanTimer_ = kReplanSeconds;
    if (path_.empty()) {
      why = "no walkable path from " + FormatPoint(at) + " to " + FormatPoint(goal);
      return false;
    }
  }
  while (corner_ + 1 < path_.size() && FlatDistance(path_[corner_], at) < kCornerReached) ++corner_;
  const Vec3 end = path_.back();
  const bool atEnd = corner_ + 1 >= path_.size() && FlatDistance(end, at) < kCornerReached;
  if (atEnd) {
    // As close as walking gets. A goal off the mesh (on a table, behind a
    // counter) counts as reached from the nearest walkable point.
    const float left = (goal - at).Length();
    if (!partial_ && left <= within + 1.5f) return true;
    why = "cannot get within " + FormatMetres(within) + " of " + FormatPoint(goal) + ": the walk ends " +
          FormatMetres(left) + " away";
    return false;
  }

  // No nearer along the path for a while? Step aside a little and try again.
  const float left = RemainingPath(at);
  progressTimer_ += dt;
  if (left < bestLeft_ - kProgressMetres) {
    bestLeft_ = left;
    progressTimer_ = 0;
  } else if (progressTimer_ >= kProgressSeconds && dodgeTimer_ <= 0) {
    if (++stuck_ > kMaxStuck) {
      const Vec3 ahead = path_.empty() ? goal : path_[std::min(corner_, path_.size() - 1)];
      why = "stuck at " + FormatPoint(at) + " on the way to " + FormatPoint(goal) + " (" + FormatMetres(left) +
            " of walking left" + InTheWay(world(), *player, Flat(ahead - at).Normalized()) + ")";
      return false;
    }
    dodge_ = {stuck_ % 2 ? 1.0f : -1.0f, -0.6f};
    dodgeTimer_ = kDodgeSeconds;
    progressTimer_ = 0;
    path_.clear();
  }
  if (dodgeTimer_ > 0) {
    dodgeTimer_ -= dt;
    input_.SetLeftStick(dodge_.Normalized());
    return false;
  }

  const Vec3 next = path_[std::min(corner_, path_.size() - 1)];
  Vec3 dir = Flat(next - at).Normalized();
  const Vec3 lean = AwayFromEdges(world(), *player);
  // only the part across the way: pushing back would stall the walk
  dir = (dir + (lean - dir * engine::Dot(lean, dir)) * 1.5f).Normalized();
  TurnTowards(at + dir * 10.0f + Vec3{0, 0.8f, 0}, true, dt);
  // The stick moves along the path whichever way the body faces.
  const engine::Transform& body = player->transform();
  Vec2 stick{engine::Dot(dir, Flat(body.right()).Normalized()), engine::Dot(dir, Flat(body.forward()).Normalized())};
  input_.SetLeftStick(stick.Normalized());
  return false;
}

bool Walkthrough::WalkStraight(Vec3 goal, float within, float dt, std::string& why) {
  engine::GameObject* player = FindPlayer();
  if (!player) {
    why = "there is no active player \"FPSController\" in scene \"" + world().activeSceneName() + "\"";
    return false;
  }
  const Vec3 at = player->transform().position();
  const float left = FlatDistance(goal, at);
  if (left <= within) return true;
  progressTimer_ += dt;
  if (left < bestLeft_ - kProgressMetres) {
    bestLeft_ = left;
    progressTimer_ = 0;
  } else if (progressTimer_ >= 2.0f * kProgressSeconds) {
    why = "stuck at " + FormatPoint(at) + " walking straight to " + FormatPoint(goal) + " (" + FormatMetres(left) +
          " left" + InTheWay(world(), *player, Flat(goal - at).Normalized()) + ")";
    return false;
  }
  const Vec3 dir = Flat(goal - at).Normalized();
  TurnTowards(at + dir * 10.0f + Vec3{0, 0.8f, 0}, true, dt);
  const engine::Transform& body = player->transform();
  Vec2 stick{engine::Dot(dir, Flat(body.right()).Normalized()), engine::Dot(dir, Flat(body.forward()).Normalized())};
  input_.SetLeftStick(stick.Normalized());
  return false;
}

float Walkthrough::RemainingPath(Vec3 at) const {
  if (path_.empty()) return bestLeft_;
  size_t i = std::min(corner_, path_.size() - 1);
  float total = FlatDistance(at, path_[i]);
  for (; i + 1 < path_.size(); ++i) total += FlatDistance(path_[i], path_[i + 1]);
  return total;
}

void Walkthrough::Replan(Vec3 goal) {
  path_.clear();
  corner_ = 0;
  engine::GameObject* player = FindPlayer();
  if (!player) return;
  auto& nav = world().GetSystem<engine::NavigationSystem>();
  partial_ = false;
  if (!nav.CalculatePath(player->transform().position(), goal, path_, &partial_)) path_.clear();
  // The first corner is where the player stands.
  if (path_.size() > 1) corner_ = 1;
}

// ---- looking and tapping -----------------------------------------------------------------

bool Walkthrough::TurnTowards(Vec3 point, bool level, float dt) {
  engine::GameObject* player = FindPlayer();
  engine::GameObject* cam = Camera();
  const float sensitivity = VariblesGlobal::Sensitivity;
  if (!player || !cam || sensitivity <= 0) return false;
  const Vec3 eye = cam->transform().position();
  const Vec3 dir = point - eye;
  const Vec3 bodyForward = player->transform().forward();
  const Vec3 viewForward = cam->transform().forward();
  const float yawError = engine::DeltaAngle(YawOf(bodyForward), YawOf(dir));
  const float wantPitch = level ? 0.0f : std::atan2(dir.y, Flat(dir).Length()) * engine::kRad2Deg;
  const float pitch = std::asin(std::clamp(viewForward.y, -1.0f, 1.0f)) * engine::kRad2Deg;
  const float pitchError = wantPitch - pitch;
  if (std::fabs(yawError) < aimToleranceDegrees && std::fabs(pitchError) < aimToleranceDegrees) return true;
  // The view answers a frame late, so close half the gap a frame, at most the turn rate.
  const float maxStep = turnDegreesPerSecond * std::max(dt, 1e-3f);
  const float yawStep = std::clamp(yawError * 0.5f, -maxStep, maxStep);
  const float pitchStep = std::clamp(pitchError * 0.5f, -maxStep, maxStep);
  // One pixel of drag turns `Sensitivity` degrees; dragging up looks up.
  input_.AddMouseMotion({yawStep / sensitivity, pitchStep / sensitivity});
  return false;
}

Vec3 Walkthrough::AimPoint(engine::GameObject& target) const {
  bool any = false;
  Vec3 lo{}, hi{};
  for (engine::Collider* c : target.GetComponentsInChildren<engine::Collider>()) {
    if (!c->enabled()) continue;
    engine::Bounds b = c->bounds();
    if (!any) {
      lo = b.min();
      hi = b.max();
      any = true;
    } else {
      lo = {std::min(lo.x, b.min().x), std::min(lo.y, b.min().y), std::min(lo.z, b.min().z)};
      hi = {std::max(hi.x, b.max().x), std::max(hi.y, b.max().y), std::max(hi.z, b.max().z)};
    }
  }
  return any ? (lo + hi) * 0.5f : target.transform().position();
}

engine::GameObject* Walkthrough::CrosshairHit() const {
  engine::Camera* cam = engine::Camera::Active(world());
  if (!cam) return nullptr;
  const Vec2 screen = input_.screenSize();
  engine::Ray ray = cam->ScreenPointToRay(screen * 0.5f, screen);
  auto& pointer = engine::WorldPointer::Of(world());
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(world(), ray.origin, ray.direction, hit, pointer.maxDistance, pointer.layerMask,
                                engine::QueryTriggers::Collide))
    return nullptr;
  if (hit.rigidbody && !hit.gameObject->GetComponent<engine::Behaviour>()) return &hit.rigidbody->gameObject();
  return hit.gameObject;
}

// Standing with the body at `body`, is the target in plain view (nothing
// solid between the eye and it)?
bool Walkthrough::SeesFrom(Vec3 body, engine::GameObject& target) const {
  const Vec3 eye = body + Vec3{0, kEyeAboveBody, 0};
  const Vec3 aim = AimPoint(target);
  const Vec3 d = aim - eye;
  if (d.Length() < 1e-3f) return true;
  auto& pointer = engine::WorldPointer::Of(world());
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(world(), eye, d.Normalized(), hit, d.Length() + 0.5f, pointer.layerMask,
                                engine::QueryTriggers::Ignore))
    return true;
  return BelongsTo(hit.gameObject, target) || (hit.rigidbody && BelongsTo(&hit.rigidbody->gameObject(), target));
}

// A walkable spot within `reach` of the target from which it is in view, the
// shortest walk away: rings of candidates around it, snapped to the mesh.
bool Walkthrough::ChooseStandPoint(engine::GameObject& target, float reach, Vec3& out) {
  engine::GameObject* player = FindPlayer();
  if (!player) return false;
  auto& nav = world().GetSystem<engine::NavigationSystem>();
  const Vec3 goal = target.transform().position();
  const Vec3 from = player->transform().position();
  float best = 1e9f;
  std::vector<Vec3> corners;
  for (float radius : {0.6f, 1.0f, 1.4f, 1.8f, 2.2f, 2.6f, 3.2f}) {
    for (int i = 0; i < 16; ++i) {
      const float a = static_cast<float>(i) * (2.0f * engine::kPi / 16.0f);
      Vec3 probe = goal + Vec3{std::cos(a) * radius, 0.0f, std::sin(a) * radius};
      Vec3 floor;
      if (!nav.SamplePosition(probe, 2.5f, floor)) continue;
      const Vec3 body = floor + Vec3{0, kBodyAboveFloor, 0};
      if ((goal - body).Length() > reach * 0.85f || !SeesFrom(body, target)) continue;
      bool partial = false;
      if (!nav.CalculatePath(from, floor, corners, &partial) || partial || corners.empty()) continue;
      float length = 0;
      for (size_t k = 0; k + 1 < corners.size(); ++k) length += (corners[k + 1] - corners[k]).Length();
      length += FlatDistance(corners.back(), floor);
      if (length < best) {
        best = length;
        out = body;
      }
    }
  }
  return best < 1e9f;
}

bool Walkthrough::BelongsTo(engine::GameObject* hit, engine::GameObject& target) {
  return hit && hit->transform().IsChildOf(target.transform());
}

void Walkthrough::StepTap(const WalkthroughStep& step, float dt) {
  std::string why;
  const bool hasCheck = !step.check.isNull();
  if (hasCheck && phase_ != Phase::PressDown && phase_ != Phase::PressUp &&
      WalkthroughCheckHolds(world(), step.check, why)) {
    NextStep();
    return;
  }
  engine::GameObject* target = world().Find(step.target);
  engine::GameObject* player = FindPlayer();
  const bool looking = phase_ == Phase::Start || phase_ == Phase::Move || phase_ == Phase::Aim;
  if ((!target || !player) && looking) {
    Fail(!player ? "there is no active player \"FPSController\"" : "there is no active object \"" + step.target + "\"");
    return;
  }
  switch (phase_) {
    case Phase::Start:
    case Phase::Move: {
      const Vec3 goal = target->transform().position();
      const float dist = (goal - player->transform().position()).Length();
      if (dist <= reachNow_ && SeesFrom(player->transform().position(), *target)) {
        phase_ = Phase::Aim;
        phaseTime_ = 0;
        break;
      }
      standTimer_ -= dt;
      if (!hasStand_ || standTimer_ <= 0) {
        hasStand_ = ChooseStandPoint(*target, reachNow_, stand_);
        standTimer_ = 2.0f;
        if (!hasStand_) stand_ = goal;
      }
      std::string walkWhy;
      if (WalkTowards(stand_, hasStand_ ? 0.3f : reachNow_, dt, walkWhy)) {
        const float left = (goal - player->transform().position()).Length();
        if (left > step.reach) {
          Fail("cannot get within reach " + FormatMetres(step.reach) + " of \"" + step.target + "\" (closest " +
               FormatMetres(left) + ")");
          return;
        }
        phase_ = Phase::Aim;
        phaseTime_ = 0;
      } else if (!walkWhy.empty()) {
        Fail(walkWhy);
      }
      break;
    }
    case Phase::Aim: {
      if ((target->transform().position() - player->transform().position()).Length() > step.reach) {
        phase_ = Phase::Move;  // drifted out of reach
        break;
      }
      if (!TurnTowards(AimPoint(*target), false, dt) && phaseTime_ < 3.0f) break;
      engine::GameObject* hit = CrosshairHit();
      if (BelongsTo(hit, *target)) {
        input_.SetKey(engine::Key::E, true);
        phase_ = Phase::PressDown;
        phaseTime_ = 0;
        break;
      }
      // Something is in the way: come closer and look again.
      if (++blocked_ > kMaxBlocked || reachNow_ <= 0.8f) {
        Fail("the crosshair meets " + (hit ? "\"" + hit->name() + "\"" : std::string("nothing")) +
             " before \"" + step.target + "\"");
        return;
      }
      reachNow_ = std::max(0.8f, reachNow_ - 0.4f);
      hasStand_ = false;
      path_.clear();
      bestLeft_ = 1e9f;
      phase_ = Phase::Move;
      break;
    }
    case Phase::PressDown:
      // Held for a couple of frames: a short tap, well under the 0.3 s the tap rule allows.
      if (phaseTime_ >= 2.0f * dt - 1e-5f) {
        input_.SetKey(engine::Key::E, false);
        phase_ = Phase::PressUp;
        phaseTime_ = 0;
      }
      break;
    case Phase::PressUp:
      ++tries_;
      phase_ = Phase::Settle;
      phaseTime_ = 0;
      break;
    case Phase::Settle:
      if (!hasCheck) {
        if (phaseTime_ >= kSettleSeconds) NextStep();
        break;
      }
      if (phaseTime_ < kTapCheckSeconds) break;
      WalkthroughCheckHolds(world(), step.check, why);
      if (tries_ >= step.tries) {
        Fail("tapped \"" + step.target + "\" " + std::to_string(tries_) + " times but " + why);
        return;
      }
      phase_ = Phase::Move;
      bestLeft_ = 1e9f;
      hasStand_ = false;
      reachNow_ = std::max(0.8f, reachNow_ - 0.5f);
      break;
  }
}

// ---- press ----------------------------------------------------------------------------

void Walkthrough::StepPress(const WalkthroughStep& step) {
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
