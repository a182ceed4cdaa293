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
#include "game/world/Tappable.h"

namespace game {

using namespace walkthrough;

namespace {

constexpr float kTapCheckSeconds = 1.5f; // how long a tap's "until" may take to show
constexpr float kTapHoldSeconds = 2.0f / 60.0f;  // how long a tap holds the key down: two frames at 60 a second
constexpr int kMaxBlocked = 6;
constexpr float kBodyAboveFloor = 0.95f;  // the player's centre over the floor
constexpr float kEyeAboveBody = 0.8f;     // the camera over the player's centre

}  // namespace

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
  const float tolerance = std::min(aimToleranceDegrees, aimToleranceNow_);
  if (std::fabs(yawError) < tolerance && std::fabs(pitchError) < tolerance) return true;
  // The view answers a frame late, so close half the gap a frame, at most the turn rate.
  const float maxStep = turnDegreesPerSecond * std::max(dt, 1e-3f);
  const float yawStep = std::clamp(yawError * 0.5f, -maxStep, maxStep);
  const float pitchStep = std::clamp(pitchError * 0.5f, -maxStep, maxStep);
  // One pixel of drag turns `Sensitivity` degrees; dragging up looks up.
  input_.AddMouseMotion({yawStep / sensitivity, pitchStep / sensitivity});
  turnNow_ += yawStep;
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

// Where on the target the crosshair may go, seen from `eye`: the middle of
// its colliders, then the top of them, then the side facing the eye. An item
// lying against a fence or a key beside its neighbour may show only a part.
std::vector<Vec3> Walkthrough::AimPoints(engine::GameObject& target, Vec3 eye) const {
  std::vector<Vec3> points{AimPoint(target)};
  Vec3 lo{}, hi{};
  bool any = false;
  for (engine::Collider* c : target.GetComponentsInChildren<engine::Collider>()) {
    if (!c->enabled()) continue;
    const engine::Bounds b = c->bounds();
    lo = any ? Vec3{std::min(lo.x, b.min().x), std::min(lo.y, b.min().y), std::min(lo.z, b.min().z)} : b.min();
    hi = any ? Vec3{std::max(hi.x, b.max().x), std::max(hi.y, b.max().y), std::max(hi.z, b.max().z)} : b.max();
    any = true;
  }
  if (!any) return points;
  const Vec3 mid = points.front();
  const Vec3 inset = (hi - lo) * 0.15f;
  points.push_back({mid.x, hi.y - inset.y, mid.z});
  const Vec3 near{std::clamp(eye.x, lo.x + inset.x, hi.x - inset.x), std::clamp(eye.y, lo.y + inset.y, hi.y - inset.y),
                  std::clamp(eye.z, lo.z + inset.z, hi.z - inset.z)};
  points.push_back(near);
  points.push_back((near + points[1]) * 0.5f);
  return points;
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
bool Walkthrough::SeesFrom(Vec3 body, engine::GameObject& target, bool anyPart) const {
  const Vec3 eye = body + Vec3{0, kEyeAboveBody, 0};
  if (!anyPart) return SeesPoint(eye, AimPoint(target), target);
  for (const Vec3& aim : AimPoints(target, eye))
    if (SeesPoint(eye, aim, target)) return true;
  return false;
}

bool Walkthrough::SeesPoint(Vec3 eye, Vec3 aim, engine::GameObject& target) const {
  const Vec3 d = aim - eye;
  if (d.Length() < 1e-3f) return true;
  auto& pointer = engine::WorldPointer::Of(world());
  engine::RaycastHit hit;
  // as the tap's own ray: a trigger volume in the way (an open door's) takes the tap
  if (!engine::Physics::Raycast(world(), eye, d.Normalized(), hit, d.Length() + 0.5f, pointer.layerMask,
                                engine::QueryTriggers::Collide))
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
  // where its middle is in view; failing that, where a part of it is
  for (bool anyPart : {false, true}) {
    if (best < 1e9f) break;
    for (float radius : {0.6f, 1.0f, 1.4f, 1.8f, 2.2f, 2.6f, 3.2f}) {
      for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) * (2.0f * engine::kPi / 16.0f);
        Vec3 probe = goal + Vec3{std::cos(a) * radius, 0.0f, std::sin(a) * radius};
        Vec3 floor;
        if (!nav.SamplePosition(probe, 2.5f, floor)) continue;
        const Vec3 body = floor + Vec3{0, kBodyAboveFloor, 0};
        if ((goal - body).Length() > reach * 0.85f || !SeesFrom(body, target, anyPart)) continue;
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
      if (dist <= reachNow_ && SeesFrom(player->transform().position(), *target, false)) {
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
        if (left > step.reach && ++blocked_ <= kMaxBlocked) {
          // the walk ended a little short: a stand point nearer to it
          reachNow_ = std::max(0.8f, reachNow_ - 0.4f);
          hasStand_ = false;
          path_.clear();
          bestLeft_ = 1e9f;
          break;
        }
        if (left > step.reach) {
          Fail("cannot get within reach " + FormatMetres(step.reach) + " of \"" + step.target + "\" (closest " +
               FormatMetres(left) + ")");
          return;
        }
        phase_ = Phase::Aim;
        phaseTime_ = 0;
      } else if (!walkWhy.empty()) {
        // the walk ends short of it (beside a fence, by a counter): from here, if it is in reach
        if ((goal - player->transform().position()).Length() > step.reach) {
          Fail(walkWhy);
          return;
        }
        phase_ = Phase::Aim;
        phaseTime_ = 0;
      }
      break;
    }
    case Phase::Aim: {
      if ((target->transform().position() - player->transform().position()).Length() > step.reach) {
        phase_ = Phase::Move;  // drifted out of reach
        break;
      }
      engine::GameObject* cam = Camera();
      const std::vector<Vec3> aims = AimPoints(*target, cam ? cam->transform().position() : AimPoint(*target));
      // the part of it in plain view from here, else the middle
      if (phaseTime_ <= dt) {
        aimChoice_ = 0;
        for (size_t i = 0; cam && i < aims.size(); ++i)
          if (SeesPoint(cam->transform().position(), aims[i], *target)) {
            aimChoice_ = static_cast<int>(i);
            break;
          }
      }
      const Vec3 aim = aims[static_cast<size_t>(std::min<int>(aimChoice_, static_cast<int>(aims.size()) - 1))];
      if (!TurnTowards(aim, false, dt) && phaseTime_ < 3.0f) break;
      engine::GameObject* hit = CrosshairHit();
      if (BelongsTo(hit, *target)) {
        input_.SetKey(engine::Key::E, true);
        phase_ = Phase::PressDown;
        phaseTime_ = 0;
        if (frameTime_ >= kTapHoldSeconds) {
          // frames as long as the tap itself: pressed and let go within one, as a quick click falls
          input_.SetKey(engine::Key::E, false);
          phase_ = Phase::PressUp;
        }
        break;
      }
      // An open door's leaf in the way (its opening volume takes the tap): shut it first.
      if (ShutTheDoorInTheWay(hit)) return;
      // Near it but not on it (a small key beside another): aim finer before anything else.
      if (aimToleranceNow_ > 0.2f && phaseTime_ < 3.0f) {
        aimToleranceNow_ = 0.2f;
        break;
      }
      // then another part of it
      if (aimChoice_ + 1 < static_cast<int>(aims.size())) {
        ++aimChoice_;
        aimToleranceNow_ = 0.2f;
        phaseTime_ = 2.0f * dt + 1e-4f;  // not chosen again above
        break;
      }
      // Something is in the way: come closer and look again.
      if (++blocked_ > kMaxBlocked || reachNow_ <= 0.8f) {
        Fail("the crosshair meets " + (hit ? "\"" + hit->name() + "\"" : std::string("nothing")) +
             " before \"" + step.target + "\"");
        return;
      }
      reachNow_ = std::max(0.8f, reachNow_ - 0.4f);
      aimToleranceNow_ = 1e9f;
      hasStand_ = false;
      path_.clear();
      bestLeft_ = 1e9f;
      phase_ = Phase::Move;
      break;
    }
    case Phase::PressDown:
      // Held for a couple of frames: a short tap, well under the time the tap
      // rule allows; one frame when the frames grow long.
      if (phaseTime_ >= 2.0f * dt - 1e-5f || phaseTime_ + dt > 0.5f * Tappable::kTapSeconds) {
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

}  // namespace game
