/*
 * Spends a can and starts the shared timer BankaEnergyTime, which MeHuman counts down and turns
 * into the speed bonus.
 */
#include "game/player/IcoBankaEnergy.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/ui/Methods.h"
#include "engine/ui/Text.h"
#include "game/state/VariblesGlobal.h"

namespace game {

void IcoBankaEnergy::Start() {
  TextBankaEnergy = Find("TextBankaEnergy");
  ShowCount();
}

void IcoBankaEnergy::ShowCount() {
  if (auto* text = TextBankaEnergy ? TextBankaEnergy->GetComponent<engine::Text>() : nullptr)
    text->SetText(std::to_string(VariblesGlobal::BankaEnergy));
}

void IcoBankaEnergy::StartEnergy() {
  // The running timer doubles as a lock: a tap before it reaches zero costs no can.
  if (VariblesGlobal::BankaEnergyTime > 0.0f) return;
  VariblesGlobal::BankaEnergyTime = kDrinkSeconds;
  VariblesGlobal::BankaEnergy -= 1;
  ShowCount();
  Instantiate("Sound/SoundDrink");
  // Removing the button with the last can keeps the count from going below zero through further
  // taps.
  if (VariblesGlobal::BankaEnergy <= 0) Destroy(&gameObject());
}

ENGINE_REGISTER_COMPONENT(IcoBankaEnergy, [](engine::Fields<IcoBankaEnergy>& f) {
  f.NeedsObject("TextBankaEnergy").NeedsResource("Sound/SoundDrink");
});
ENGINE_REGISTER_METHOD(IcoBankaEnergy, StartEnergy);

}  // namespace game
