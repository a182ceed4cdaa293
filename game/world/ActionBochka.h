#pragma once
// A barrel in the way; the axe smashes it into "BochkaEmu".

#include "game/world/Smashable.h"

namespace game {

class ActionBochka : public Smashable {
 public:
  std::string_view PromptKey() const override { return "barrel"; }
  ActionBochka() : Smashable("BochkaEmu", engine::Vec3{1.5f, 0.6f, 1.5f}) {}
};

}  // namespace game
