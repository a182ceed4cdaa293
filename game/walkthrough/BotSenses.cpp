#include "game/walkthrough/BotSenses.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

namespace game {
namespace {

constexpr const char* kOpponentTag = "Bot";
constexpr float kLookAt = 1.2f;       // metres above an opponent's feet: the body a player makes out
constexpr float kSeenFraction = 0.1f; // what the fog leaves of a figure that can still be made out

bool Walking(const engine::GameObject& opponent) {
  for (engine::AudioSource* steps : opponent.GetComponents<engine::AudioSource>())
    if (steps->enabled() && steps->volume > 0.01f) return true;  // her steps sound while she walks
  return false;
}

}  // namespace

float BotSenses::ViewDistance() const {
  const engine::RenderSettings* rs = engine::RenderSettings::Find(world_);
  if (!rs || rs->fogDensity <= 0) return kFarthestView;
  return std::min(kFarthestView, -std::log(kSeenFraction) / rs->fogDensity);
}

bool BotSenses::InView(const engine::GameObject& opponent, engine::Vec3 eye, engine::Vec3 forward, float halfAngle,
                       float range) const {
  const engine::Vec3 body = opponent.transform().position() + engine::Vec3{0, kLookAt, 0};
  const engine::Vec3 d = body - eye;
  const float length = d.Length();
  if (length > range) return false;
  if (length < 1e-3f) return true;
  const engine::Vec3 dir = d / length;
  if (engine::Dot(dir, forward) < std::cos(halfAngle)) return false;  // outside the picture
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(world_, eye, dir, hit, length)) return true;
  return hit.gameObject && hit.gameObject->transform().IsChildOf(opponent.transform());
}

std::vector<Sensed> BotSenses::Sense(const engine::GameObject& player) const {
  std::vector<Sensed> out;
  engine::Camera* camera = engine::Camera::Active(world_);
  const engine::Vec3 eye = camera ? camera->transform().position() : player.transform().position();
  const engine::Vec3 forward = camera ? camera->transform().forward() : player.transform().forward();
  // the picture's corners lie further off the middle than its vertical half-angle
  const float halfAngle = camera ? std::min(80.0f, camera->fieldOfView * 0.5f * 1.6f) * engine::kDeg2Rad : 0.9f;
  if (opponentsOfLoad_ != world_.sceneLoadCount()) {  // who is there, and the fog, once a scene
    opponents_ = world_.FindGameObjectsWithTag(kOpponentTag);
    viewDistance_ = ViewDistance();
    opponentsOfLoad_ = world_.sceneLoadCount();
  }
  const float range = viewDistance_;
  for (engine::GameObject* opponent : opponents_) {
    if (!opponent->activeInHierarchy()) continue;
    if (opponent->transform().IsChildOf(player.transform())) continue;
    Sensed s;
    s.who = opponent;
    s.at = opponent->transform().position();
    s.distance = engine::Distance(s.at, player.transform().position());
    s.heard = s.distance <= kEarshot && Walking(*opponent);
    s.seen = camera && InView(*opponent, eye, forward, halfAngle, range);
    if (s.seen || s.heard) out.push_back(s);
  }
  return out;
}

}  // namespace game
