#pragma once
// Grandpa in his bad ending: after shoving the camera he steps back, looks
// about and stands.

#include "engine/core/Math.h"
#include "game/opponents/BadEndFigure.h"

namespace game {

class chapter1grandpa1grandpa : public BadEndFigure {
 public:
  // Set by the camera drive: 1 = step back, then 2 look about, 3 stand.
  static inline int Action = 0;

  float Timer1 = 2.0f;
  float Timer2 = 2.0f;
  engine::Vec3 Pos{};

  void Start() override;
  void Update() override;
};

}  // namespace game
