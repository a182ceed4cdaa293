#pragma once
// A field-of-view kick: widens the camera's view by FOVIncrease while
// kicked up and eases back to the original view when kicked down.

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {
class Camera;
}

namespace game {

class FovKick {
 public:
  float FOVIncrease = 3.0f;   // degrees
  float TimeToIncrease = 1.0f;  // seconds
  float TimeToDecrease = 1.0f;

  // Takes the camera and remembers its field of view.
  void Setup(engine::Camera* camera);
  void KickUp() { target_ = original_ + FOVIncrease; kicked_ = true; }
  void KickDown() { target_ = original_; kicked_ = false; }
  // Moves the field of view towards its target.
  void Update(float deltaTime);
  float originalFov() const { return original_; }
  // A new resting field of view (the player's setting); a kick under way keeps its extra.
  void SetBase(float fov);
  bool kicked() const { return kicked_; }

  static void Reflect(engine::Fields<FovKick>& f);

 private:
  engine::Ref<engine::Camera> camera_;
  float original_ = 60.0f;
  float target_ = 60.0f;
  bool kicked_ = false;
};

}  // namespace game
