#pragma once
// The ladder: tapped from below, it starts the short climbing sequence (the
// "CameraLaddern" rig), which ends with the player at the top.

#include "engine/core/Math.h"
#include "game/world/Tappable.h"

namespace game {

class ladder : public Tappable {
 public:
  std::string_view PromptKey() const override { return "ladder"; }
  static constexpr float kClimbBelowHeight = 3.0f;

  // Where the climbing camera is created; the default is the chapter-1 ladder.
  engine::Vec3 CameraLadderDefaultPos{-89.54f, 2.2f, -90.31f};

  ladder() : Tappable(TapRule{5.0f}) {}

  void TakeObject();

 protected:
  void OnTap() override { TakeObject(); }
};

}  // namespace game
