#pragma once
// A wooden box in the way; the axe smashes it into "BoxEmu".

#include "game/world/Smashable.h"

namespace game {

class ActionBox : public Smashable {
 public:
  std::string_view PromptKey() const override { return "box"; }
  ActionBox() : Smashable("BoxEmu", engine::Vec3{1.2f, 0.6f, 1.2f}) {}
};

}  // namespace game
