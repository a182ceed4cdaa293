/*
 * Supplies the hint text for the car; the base volume asks for it when the player enters, then
 * removes itself.
 */
#include "game/world/HelpCar.h"

#include "engine/core/Reflection.h"
#include "game/state/HintBox.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

const std::string& HelpCar::Message() const { return VariblesGlobalText::Text14; }

ENGINE_REGISTER_COMPONENT(HelpCar, [](engine::Fields<HelpCar>& f) {
  f.NeedsObject("Canvas");
  f.NeedsResource(HintBox::kResource);
  f.NeedsTag("Player");
});

}  // namespace game
