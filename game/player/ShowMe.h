#pragma once
// The show-me button of a hiding player: a tap leaves the wardrobe.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace game {

class ShowMe : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> Cam;  // the wardrobe's camera, switched off when leaving

  void ShowMePls();
};

}  // namespace game
