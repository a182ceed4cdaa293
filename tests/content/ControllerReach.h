#pragma once
// Where the player's own character controller can walk in a level, found by
// walking it: from "SpawnPoint" the capsule is moved frame by frame at walking
// speed (with the step-up, slopes, gravity and falls of a real move) one grid
// step in each of eight directions from every place it reached, crouching
// where standing is blocked and standing up where there is room. Taps that
// move the player (a ladder) are links from within their reach to where they
// end. The walk runs in the level's solved state: doors open, barrels and
// walls broken, covers unscrewed, the board over the hole.
//
// The report names what the player cannot get within reach of, and what he
// can reach but cannot walk back to "SpawnPoint" from (a trap).

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class CharacterController;
class GameObject;
}  // namespace engine

namespace engine {
class World;
}

namespace reach {

// The player's capsule moved as the first-person controller moves it each
// frame (60 frames a second, walking speed of the posture, gravity, sticking
// to the ground), without running the rest of the world.
class Mover {
 public:
  explicit Mover(engine::World& world);
  bool ready() const { return player_ && cc_; }
  engine::Vec3 position() const;

  // Puts the capsule at `p` in the posture and lets it come to rest; false
  // when it falls out of the world.
  bool Place(engine::Vec3 p, bool crouched);
  // Puts the capsule back at a place it came to rest at before.
  void Put(engine::Vec3 p, bool crouched);
  // Walks along `dir` until `distance` is covered across the ground, it is
  // pressed to a standstill, or twice the time it takes runs out, then falls
  // to rest. The distance made good across the ground; `fellOut` when the
  // fall never ends.
  float Walk(engine::Vec3 dir, float distance, bool& fellOut);

  // A standing player fits here (the stand button lifts him and he drops).
  bool CanStandUp() const;
  engine::Vec3 StandingAt() const;
  // Nothing in the way of a crouching player's knees from the standing place `p` along `dir`.
  bool LowWayOpen(engine::Vec3 p, engine::Vec3 dir, float distance) const;
  // Nothing but the floor near a standing player at `p`, within `radius`.
  bool ClearAround(engine::Vec3 p, float radius) const;

 private:
  bool Fall();
  engine::Vec3 GroundedMove(engine::Vec3 desired) const;

  engine::World& world_;
  engine::GameObject* player_ = nullptr;
  engine::CharacterController* cc_ = nullptr;
  float speed_ = 4.0f;
  float stick_ = 10.0f;
  float gravity_ = -19.6f;
};

struct Target {
  std::string name;  // the object, with what it is ("DoorRed (tappable)")
  engine::Vec3 at{};
  float reach = 0;                       // metres from the player's position
  engine::GameObject* object = nullptr;  // to be seen (null: a place on a surface)
  // what the solved level put over the object (the board over a hole): seen in its stead
  engine::GameObject* coveredBy = nullptr;
};

struct Report {
  std::vector<std::string> unreached;  // never within reach
  std::vector<std::string> trapped;    // within reach only from places with no way back
  int places = 0;                      // grid places reached
  int trappedPlaces = 0;               // of them, with no way back to the spawn point
  std::string trapExample;             // one such place, for the message
};

// Opens, breaks and unscrews everything the route would (through the objects'
// own actions), lays the board and assembles the stun gun, then lets the
// pieces fall and clear away.
void SolveLevel(engine::World& world);

// Every tappable object (its tap reach), every place a random item may lie
// (as its item's reach) and every wardrobe.
std::vector<Target> Targets(engine::World& world);

// Walks the controller from "SpawnPoint" and checks every target.
Report Walk(engine::World& world, const std::vector<Target>& targets);

}  // namespace reach
