#pragma once
// The game's own promotional pictures, drawn by code like the rest of its
// art, that the house ad network shows for units whose picture is
// "house:NAME":
//   "chapter2"     the river, the bridge and the house at night (chapter 2)
//   "characters"   Ridora, Grandpa and the dog by the fire (the character viewer)
// each with "-banner" (640 x 100) and "-mrec" (600 x 500) variants beside the
// full-screen 1280 x 720 picture.

#include <string_view>

#include "engine/render/Picture.h"

namespace game {

class HouseCreatives {
 public:
  // Draws the picture `name` into `out`; false for an unknown name.
  static bool Draw(std::string_view name, engine::Picture& out);
};

}  // namespace game
