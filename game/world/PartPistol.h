#pragma once
// A stun-gun part; two of them are assembled on the workbench.

#include "game/world/Consumable.h"

namespace game {

class PartPistol : public Consumable {
 public:
  std::string_view PromptKey() const override { return "PartPistol"; }
 protected:
  void Count() override;
};

}  // namespace game
