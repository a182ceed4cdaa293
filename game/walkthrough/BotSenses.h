#pragma once
// What the walkthrough bot knows of the opponents: only what a player at the
// screen could. An opponent is seen when nothing solid stands between the
// camera and it, it is inside the picture and nearer than the fog lets one
// make out a figure; heard when its footsteps sound within earshot (walls do
// not stop them). Neither their states nor the global record's sight flags
// are looked at.

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

struct Sensed {
  engine::GameObject* who = nullptr;
  engine::Vec3 at{};      // where it stands
  float distance = 0;     // from the player
  bool seen = false;
  bool heard = false;
};

class BotSenses {
 public:
  static constexpr float kEarshot = 15.0f;  // metres: footsteps heard through walls
  static constexpr float kFarthestView = 60.0f;

  explicit BotSenses(engine::World& world) : world_(world) {}

  // The opponents seen or heard now by a player at `player` looking through the active camera.
  std::vector<Sensed> Sense(const engine::GameObject& player) const;
  // How far the fog lets one make out a figure in this scene.
  float ViewDistance() const;

 private:
  bool InView(const engine::GameObject& opponent, engine::Vec3 eye, engine::Vec3 forward, float halfAngle,
              float range) const;

  engine::World& world_;
  mutable std::vector<engine::GameObject*> opponents_;  // found again after a scene load
  mutable float viewDistance_ = kFarthestView;
  mutable int opponentsOfLoad_ = -1;
};

}  // namespace game
