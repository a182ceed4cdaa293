#pragma once
// Head bob over the step cycle: the camera sways sideways once and dips twice
// per bob interval of travel. Owned by the body controller.

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace game {

class HeadBob {
 public:
  float HorizontalBobRange = 0.1f;  // metres of sideways sway
  float VerticalBobRange = 0.1f;    // metres of dip
  float VerticaltoHorizontalRatio = 2.0f;  // dips per sway
  float BobBaseInterval = 1.0f;     // travel (step-cycle units) of one sway

  // Remembers the camera's rest position and the step interval.
  void Setup(engine::Vec3 originalCameraPosition, float bobBaseInterval);
  // Advances the cycle by `speed` × `deltaTime` and returns the camera's local position.
  engine::Vec3 DoHeadBob(float speed, float deltaTime);

  float cyclePositionX() const { return cycleX_; }
  float cyclePositionY() const { return cycleY_; }

  static void Reflect(engine::Fields<HeadBob>& f);

 private:
  engine::Vec3 original_{};
  float cycleX_ = 0.0f;
  float cycleY_ = 0.0f;
};

}  // namespace game
