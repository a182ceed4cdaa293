/*
 * Turns a battery into one more charge in the global Ammo, then shows the new count and a message.
 */
#include "game/world/Battery.h"

#include "engine/core/Reflection.h"
#include "game/state/HintBox.h"
#include "game/state/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/WorldActions.h"

namespace game {

void Battery::Count() {
  VariblesGlobal::Ammo += 1;
  // Comes after the increment: going from 2 to 3 shows 3.
  ShowCounter("IcoBulletText", VariblesGlobal::Ammo);
  ShowMessage(*this, VariblesGlobalText::Text2);
}

ENGINE_REGISTER_COMPONENT(Battery, [](engine::Fields<Battery>& f) {
  f.Add("clickTime", &Battery::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
  f.NeedsObject("Canvas");
  f.NeedsResource(HintBox::kResource);
});

}  // namespace game
