#pragma once
// An energy drink can: one drink more; the first one puts the drink icon on screen.

#include "game/world/Consumable.h"

namespace game {

class BankaEnergy : public Consumable {
 public:
  std::string_view PromptKey() const override { return "BankaEnergy"; }
  static constexpr const char* kIconResource = "UI/IcoBankaEnergy";
  static constexpr const char* kIconName = "IcoBankaEnergy";

 protected:
  void Count() override;
};

}  // namespace game
