#pragma once
// Stun-gun ammunition: one charge more.

#include "game/world/Consumable.h"

namespace game {

class Battery : public Consumable {
 public:
  std::string_view PromptKey() const override { return "Battery"; }
 protected:
  void Count() override;
};

}  // namespace game
