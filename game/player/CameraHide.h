#pragma once
// A wardrobe to hide in. A tap on it from within 4 m switches the view to the
// wardrobe's own camera, makes the player unseeable and offers the show-me
// button; refused while Ridora or Grandpa sees the player. Hiding in a
// wardrobe that may call Ridora sends her to the spot one time in three.

#include "engine/core/Object.h"
#include "game/world/Tappable.h"

namespace engine {
class Camera;
}

namespace game {

class CameraHide : public Tappable {
 public:
  std::string_view PromptKey() const override { return "wardrobe"; }
  static constexpr float kReach = 4.0f;

  engine::Ref<engine::Camera> Cam;  // the view from inside
  bool CallGrandMA = true;

  CameraHide();
  void Start() override;
  void HideMe();

 protected:
  bool Precondition() const override;
  std::string RefusalMessage() const override;
  void OnTap() override { HideMe(); }
};

}  // namespace game
