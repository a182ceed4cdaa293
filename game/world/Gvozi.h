#pragma once
// The nails of chapter 2; the broken ladder can be mended once they are found.

#include "game/world/Consumable.h"

namespace game {

class Gvozi : public Consumable {
 public:
  std::string_view PromptKey() const override { return "Gvozi"; }
 protected:
  void Count() override;
};

}  // namespace game
