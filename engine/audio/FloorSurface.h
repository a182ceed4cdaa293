#pragma once
// What a floor is made of, for footsteps that pick their clips by surface:
// "wood" (floorboards), "ground" (earth, grass, gravel) or "stairs" (wooden
// treads). Put it on the object with the floor's collider or on a parent of
// it; floors without one count as the walker's default.
//
// Content: {"type": "FloorSurface", "surface": "ground"}

#include <string>

#include "engine/core/Component.h"

namespace engine {

class FloorSurface : public Component {
 public:
  std::string surface = "wood";
};

}  // namespace engine
