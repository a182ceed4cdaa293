#pragma once
// The soak player: random but plausible input for as long as the run lasts
// (the stick, looking round, taps at the crosshair, the interact key, and
// presses on whichever interface buttons are showing, so that it moves between
// scenes through the game's own buttons), with the game's invariants checked
// every frame (finite positions, the player within the level, at most one ad
// manager, a loadable save file). Links it would open are only counted. A
// broken invariant is logged as an error and ends the run with exit code 1.

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/System.h"

namespace engine {
class InputSystem;
}  // namespace engine

namespace game {

class Monkey : public engine::System {
 public:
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
  const std::string& failure() const { return failure_; }

 private:
  void Play(float dt);
  void PressAButton();
  void CheckInvariants();
  void Fail(const std::string& why);

  engine::InputSystem& input_;
  engine::Random random_;
  bool running_ = false;
  int frames_ = 0;
  int scenes_ = 0;
  int presses_ = 0;
  int links_ = 0;
  std::string scene_;
  std::string failure_;
  engine::Vec2 stick_;
  engine::Vec2 look_;
  float nextChange_ = 0;
  float nextPress_ = 0;
  float nextSaveCheck_ = 0;
  bool touchDown_ = false;
  float clock_ = 0;
};

}  // namespace game
