#include "game/walkthrough/Walkthrough.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldPointer.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/EventSystem.h"
#include "game/state/VariblesGlobal.h"
#include "game/player/FirstPersonController.h"
#include "game/world/DoorBase.h"
#include "game/walkthrough/WalkthroughSupport.h"

namespace game {

using namespace walkthrough;

namespace {

constexpr float kCornerReached = 0.35f;  // metres (horizontal) to count a path corner as passed
constexpr float kReplanSeconds = 0.5f;
constexpr float kProgressSeconds = 2.0f;
constexpr float kProgressMetres = 0.25f;
constexpr int kMaxStuck = 6;
constexpr float kDodgeSeconds = 0.6f;
// Frames up to this long turn the body a few degrees at most: the stick is pushed as the body faces.
constexpr float kSteadyFrameSeconds = 1.0f / 50.0f;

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

}  // namespace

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
  // a frame's walk may be longer than the corner's width: it is passed within half a stride
  const float cornerReached = std::max(kCornerReached, 0.6f * NextStride(*player));
  while (corner_ + 1 < path_.size() && FlatDistance(path_[corner_], at) < cornerReached) ++corner_;
  const Vec3 end = path_.back();
  const bool atEnd = corner_ + 1 >= path_.size() && FlatDistance(end, at) < cornerReached;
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
    const Vec3 ahead = path_.empty() ? goal : path_[std::min(corner_, path_.size() - 1)];
    if (OpenDoorInTheWay(Flat(ahead - at).Normalized())) return false;
    if (stuck_ < kMaxStuck && RoundAnOpenLeaf(at)) {
      ++stuck_;
      progressTimer_ = 0;
      return false;
    }
    if (++stuck_ > kMaxStuck) {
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
  if (detourTimer_ > 0) {  // round the end of an open door's leaf first
    detourTimer_ -= dt;
    if (FlatDistance(detour_, at) < std::max(0.3f, 0.6f * NextStride(*player))) detourTimer_ = 0;
    const Vec3 dir = Flat(detour_ - at).Normalized();
    TurnTowards(at + dir * 10.0f + Vec3{0, 0.8f, 0}, true, dt);
    PushStick(*player, dir);
    if (detourTimer_ <= 0) path_.clear();
    return false;
  }

  const Vec3 next = path_[std::min(corner_, path_.size() - 1)];
  Vec3 dir = Flat(next - at).Normalized();
  const Vec3 lean = AwayFromEdges(world(), *player);
  // only the part across the way: pushing back would stall the walk
  dir = (dir + (lean - dir * engine::Dot(lean, dir)) * 1.5f).Normalized();
  TurnTowards(at + dir * 10.0f + Vec3{0, 0.8f, 0}, true, dt);
  PushStick(*player, dir);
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
  // Every frame walking further than the goal's whole width: it is landed on,
  // which may take a few tries when frames are uneven.
  const float stride = NextStride(*player);
  const bool landing = stride > 2.0f * within && left < 2.0f * stride;
  progressTimer_ += dt;
  if (left < bestLeft_ - kProgressMetres) {
    bestLeft_ = left;
    progressTimer_ = 0;
  } else if (progressTimer_ >= kProgressSeconds && sideStep_ == 0) {
    // something small lies in the way (an item let go on the stairs): a little to one side
    sideStep_ = 1;
    progressTimer_ = 0;
  } else if (progressTimer_ >= kProgressSeconds && sideStep_ == 1) {
    sideStep_ = 2;  // the other side
    progressTimer_ = 0;
  } else if (progressTimer_ >= (landing ? 6.0f : 2.0f) * kProgressSeconds) {
    why = "stuck at " + FormatPoint(at) + " walking straight to " + FormatPoint(goal) + " (" + FormatMetres(left) +
          " left" + InTheWay(world(), *player, Flat(goal - at).Normalized()) + ")";
    return false;
  }
  if (landing) {
    // The body keeps its facing, so the stick goes exactly where it points.
    const Vec3 heading = LandingHeading(*player, goal, within);
    PushStick(*player, heading);
    return false;
  }
  Vec3 dir = Flat(goal - at).Normalized();
  if (sideStep_ > 0 && left > 0.6f) {
    const Vec3 across{-dir.z, 0.0f, dir.x};
    dir = (Flat(goal - at) + across * (sideStep_ == 1 ? 0.35f : -0.35f)).Normalized();
  }
  TurnTowards(at + dir * 10.0f + Vec3{0, 0.8f, 0}, true, dt);
  PushStick(*player, dir);
  return false;
}

// Where to head so that a goal less than two strides off is met although every
// frame's walk is a stride long: straight on when this stride or the next ends there; else
// to a point this stride from here and the next stride from the goal, from
// which the next one ends on it (of the two such points, one with room for the
// body); else, where the walls leave no room for those, a first stride to
// where two more end on it. The strides run along the ground underfoot (a
// slope's are shorter across).
Vec3 Walkthrough::LandingHeading(engine::GameObject& player, Vec3 goal, float within) {
  const float strides[3] = {NextStride(player, 1), NextStride(player, 2), NextStride(player, 3)};
  const Vec3 at = player.transform().position();
  const Vec3 ground = GroundNormal(player);
  // across the ground lifted onto its plane, as the walk goes
  auto onPlane = [&](Vec3 flat) { return Vec3{flat.x, -(ground.x * flat.x + ground.z * flat.z) / ground.y, flat.z}; };
  // the stick that walks along `way` on the plane (the body projects the stick onto it)
  auto stickFor = [&](Vec3 way) { return Flat(way - ground * (way.y / ground.y)).Normalized(); };
  auto clear = [&](Vec3 from, Vec3 to) { return RoomFor(player, to) && RoomFor(player, (from + to) * 0.5f); };
  // the two points a stride `first` on from `from` and a stride `second` short of `from + to`, `side` first
  auto vias = [&](Vec3 to, float first, float second, float side) {
    const float left = std::max(to.Length(), 1e-4f);
    const Vec3 dir = to / left;
    // where the two strides' circles cross (too near for them to: straight across)
    const float along = std::clamp((left * left + first * first - second * second) / (2.0f * left), 0.0f, first);
    const Vec3 aside = engine::Cross(ground, dir).Normalized() * std::sqrt(std::max(0.0f, first * first - along * along));
    return std::array<Vec3, 2>{dir * along + aside * side, dir * along - aside * side};
  };
  const Vec3 to = onPlane(Flat(goal - at));
  const float left = to.Length();
  // straight on when this stride or the next ends there
  if (std::fabs(left - strides[0]) <= within * 0.75f || std::fabs(left - strides[0] - strides[1]) <= within * 0.75f)
    return stickFor(to);
  const Vec3 across = engine::Cross(ground, to).Normalized();
  const float side = engine::Dot(AwayFromEdges(world(), player), across) < 0 ? -1.0f : 1.0f;
  const std::array<Vec3, 2> twoStrides = vias(to, strides[0], strides[1], side);
  for (const Vec3& via : twoStrides)
    if (clear(at, at + via)) return stickFor(via);
  // three strides: the first nearest the way to the goal that leaves room for the other two
  const Vec3 dir = to / left;
  for (int i = 1; i < 16; ++i) {
    const float angle = static_cast<float>((i + 1) / 2) * (i % 2 ? 1.0f : -1.0f) * (engine::kPi / 8.0f);
    const Vec3 first = (dir * std::cos(angle) + across * std::sin(angle)) * strides[0];
    const Vec3 rest = to - first;
    if (rest.Length() > strides[1] + strides[2] || !clear(at, at + first)) continue;
    for (const Vec3& via : vias(rest, strides[1], strides[2], side))
      if (clear(at + first, at + first + via)) return stickFor(first);
  }
  return stickFor(twoStrides[0]);
}

// The ground's normal under the player, as the body's own walk finds it (up when there is none).
Vec3 Walkthrough::GroundNormal(engine::GameObject& player) const {
  const auto* cc = player.GetComponent<engine::CharacterController>();
  engine::RaycastHit hit;
  if (!cc || !engine::Physics::SphereCast(world(), player.transform().position(), cc->radius, Vec3::Down(), hit,
                                          cc->height / 2.0f, ~0u, engine::QueryTriggers::Ignore))
    return Vec3::Up();
  return hit.normal.y > 0.2f ? hit.normal.Normalized() : Vec3::Up();
}

// Would the player's body fit with its middle at `body` (nothing solid but the floor)?
bool Walkthrough::RoomFor(engine::GameObject& player, Vec3 body) const {
  constexpr float kBodyRadius = 0.38f;
  for (float up : {0.0f, 0.45f}) {
    for (engine::Collider* c : engine::Physics::OverlapSphere(world(), body + Vec3{0, up, 0}, kBodyRadius))
      if (!c->gameObject().transform().IsChildOf(player.transform())) return false;
  }
  return true;
}

// The stick moves along `dir` whichever way the body faces. The body turns by
// this frame's drag before the walk it pushes (the next frame's physics
// steps): with long frames, that turn is large and the stick allows for it.
void Walkthrough::PushStick(engine::GameObject& player, Vec3 dir) {
  const engine::Transform& body = player.transform();
  const engine::Quat turn = engine::Quat::Euler(0.0f, frameTime_ > kSteadyFrameSeconds ? turnNow_ : 0.0f, 0.0f);
  const Vec3 right = Flat(turn * body.right()).Normalized(), forward = Flat(turn * body.forward()).Normalized();
  input_.SetLeftStick(Vec2{engine::Dot(dir, right), engine::Dot(dir, forward)}.Normalized());
}

// How far the player walks in the frame `ahead` frames on (1: the next) if
// frames go on as they have lately: the walk goes in whole physics steps,
// which a slow frame holds several of.
float Walkthrough::NextStride(engine::GameObject& player, int ahead) const {
  const auto* body = player.GetComponent<FirstPersonController>();
  if (!body) return 0;
  const float speed = body->m_IsWalking ? body->m_WalkSpeed : body->m_RunSpeed;
  const engine::Time& time = world().time();
  return speed * time.fixedDeltaTime * static_cast<float>(world().FixedStepsAhead(frameTime_, ahead));
}

// Held up beside an open door's leaf (the paths run through doors as if they
// had none): a detour past the leaf's free end. False when no leaf is at hand.
bool Walkthrough::RoundAnOpenLeaf(Vec3 at) {
  for (DoorBase* door : world().FindComponents<DoorBase>()) {
    if (!door->Open) continue;
    const Vec3 hinge = door->transform().position();
    const Vec3 middle = AimPoint(door->gameObject());
    if (std::fabs(middle.y - at.y) > 1.5f || FlatDistance(middle, at) > 1.4f) continue;
    const Vec3 along = Flat(middle - hinge);
    if (along.Length() < 0.2f) continue;
    const Vec3 end = Flat(hinge) + along * 2.0f + along.Normalized() * 0.7f;
    detour_ = Vec3{end.x, at.y, end.z};
    detourTimer_ = 2.5f;
    engine::Log::Info("walkthrough: round the open leaf of \"" + door->gameObject().name() + "\"");
    return true;
  }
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
  if (VariblesGlobal::GameMode != kGhostMode) WalkRoundKeptOffPlaces(goal);
  // The first corner is where the player stands.
  if (path_.size() > 1) corner_ = 1;
}

// Part of the walk passes through a place the route keeps off (where the yard
// camera sees the player): round it by one of its corners when there is a way.
void Walkthrough::WalkRoundKeptOffPlaces(Vec3 goal) {
  constexpr float kRound = 1.2f;  // metres outside the corner
  if (route_.keepOff.empty() || path_.empty() || !KeptOffAlong(path_)) return;
  const Vec3 from = path_.front();
  for (const WalkthroughRoute::Box& box : route_.keepOff)
    if (box.Contains(goal + Vec3{0, 0.95f, 0}) || box.Contains(from + Vec3{0, 0.95f, 0})) return;  // in it, or going there
  auto& nav = world().GetSystem<engine::NavigationSystem>();
  std::vector<Vec3> best, first, second;
  float shortest = 1e9f;
  for (const WalkthroughRoute::Box& box : route_.keepOff) {
    for (const Vec2 side : {Vec2{1, 1}, Vec2{1, -1}, Vec2{-1, 1}, Vec2{-1, -1}}) {
      const Vec3 corner = box.at + Vec3{side.x * (box.size.x * 0.5f + kRound), 0, side.y * (box.size.z * 0.5f + kRound)};
      Vec3 via;
      if (!nav.SamplePosition({corner.x, from.y, corner.z}, 1.0f, via)) continue;
      bool partial = false;
      if (!nav.CalculatePath(from, via, first, &partial) || partial || KeptOffAlong(first)) continue;
      if (!nav.CalculatePath(via, goal, second, &partial) || partial || second.empty() || KeptOffAlong(second))
        continue;
      const float length = PathLength(first) + PathLength(second);
      if (length >= shortest) continue;
      shortest = length;
      best = first;
      best.insert(best.end(), second.begin() + 1, second.end());
    }
  }
  if (!best.empty()) path_ = best;
}

bool Walkthrough::KeptOffAlong(const std::vector<Vec3>& corners) const {
  constexpr float kEvery = 0.5f;
  for (size_t k = 0; k + 1 < corners.size(); ++k) {
    const float length = Distance(corners[k], corners[k + 1]);
    for (float along = 0; along <= length; along += kEvery) {
      const Vec3 body = corners[k] + (corners[k + 1] - corners[k]) * (length > 0 ? along / length : 0.0f) +
                        Vec3{0, 0.95f, 0};
      for (const WalkthroughRoute::Box& box : route_.keepOff)
        if (box.Contains(body)) return true;
    }
  }
  return false;
}

}  // namespace game
