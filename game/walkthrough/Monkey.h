#pragma once
// The soak player: random but plausible input for as long as the run lasts
// (the stick, looking round, taps at the crosshair, the interact key, and
// presses on whichever interface buttons are showing), with the game's
// invariants checked every frame (finite positions, the player within the
// level or being put back, at most one ad manager, a loadable save file).
// Links it would open are only counted. A broken invariant is logged as an
// error and ends the run with exit code 1.
//
// It travels: every scene change happens through the game's own buttons, and
// it prefers the buttons it has not pressed yet and those that led to the
// scenes it has seen least, so a run goes through the whole front end and
// every chapter. It stays a while in a level before it looks for the way out.
// The endings of the chapters need a whole play-through; after some time in a
// chapter it takes the short way there: it hands the player what the exit
// needs, puts them beside it, and taps it (the exit's own tap rule runs); in
// Heavy it stands beside an opponent, whose catch ends in the bad ending.

#include <map>
#include <set>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/System.h"

namespace engine {
class GameObject;
class InputSystem;
}  // namespace engine

namespace game {

class Monkey : public engine::System {
 public:
  // Seconds the player may be outside the level before it counts as lost
  // (a fall into a river is put back by the level within this time).
  static constexpr float kRespawnSeconds = 5.0f;
  // Metres round the level's static colliders that still count as inside.
  static constexpr float kLevelMargin = 5.0f;

  explicit Monkey(engine::World& world);
  int order() const override { return -2000; }  // before the input system reads what was fed
  void EarlyUpdate() override;

  void Begin(uint64_t seed);
  bool running() const { return running_; }
  // Frames played, scenes entered, interface presses, and the first broken invariant ("" when none).
  int frames() const { return frames_; }
  int scenes() const { return scenes_; }
  int presses() const { return presses_; }
  int links() const { return links_; }  // links its presses asked to open (none is opened)
  int respawns() const { return respawns_; }  // times the player left the level and was put back
  int shortcuts() const { return shortcuts_; }  // chapter exits taken the short way
  const std::set<std::string>& visited() const { return visited_; }
  const std::string& failure() const { return failure_; }

 private:
  void EnterScene();
  void Play(float dt);
  void PressAButton();
  bool TakeTheShortWayOut();
  void CheckInvariants();
  void CheckPlayerInLevel(engine::GameObject& player);
  void Fail(const std::string& why);

  engine::InputSystem& input_;
  engine::Random random_;
  bool running_ = false;
  int frames_ = 0;
  int scenes_ = 0;
  int presses_ = 0;
  int links_ = 0;
  int respawns_ = 0;
  int shortcuts_ = 0;
  std::string scene_;
  std::string failure_;
  engine::Vec2 stick_;
  engine::Vec2 look_;
  float nextChange_ = 0;
  float nextPress_ = 0;
  float nextSaveCheck_ = 0;
  bool touchDown_ = false;
  float clock_ = 0;

  // Travel memory: scenes entered and how often, what each button did.
  std::set<std::string> visited_;
  std::map<std::string, int> entries_;
  std::map<std::string, int> tries_;               // "scene|button" -> presses
  std::map<std::string, std::string> leadsTo_;     // "scene|button" -> the scene it opened
  std::string lastPress_;                          // "scene|button" of the last press
  float lastPressAt_ = -100;
  float sceneSince_ = 0;                           // clock when the scene was entered
  float nextOpponentVisit_ = 0;

  // The level's extent (static colliders), measured once the scene has them.
  bool levelKnown_ = false;
  engine::Bounds level_;
  float outsideSince_ = -1;                        // clock when the player left it; -1 inside
};

}  // namespace game
