#pragma once
// The canoe on the chapter-2 river bank. Tapped with the paddle in the hand
// it is the escape by water: progress and the achievement are saved and the
// chapter-2 ending loads with the canoe drifting off. Without the paddle the
// player is told it cannot be used.

#include "game/world/Tappable.h"

namespace game {

class canoe : public Tappable {
 public:
  static constexpr float kReach = 4.0f;

  canoe() : Tappable(TapRule{kReach}) {}

  void TakeObject();
  void SoundComplete();

 protected:
  bool Precondition() const override;
  std::string RefusalMessage() const override;
  void OnTap() override { TakeObject(); }
};

}  // namespace game
