/*
 * Keeps the gun out of reach until enough parts are counted, then puts it back on a tap. State
 * ends at 1, after which taps do nothing.
 */
#include "game/world/warbench.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/state/HintBox.h"
#include "game/state/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/WorldActions.h"

namespace game {

void warbench::Start() {
  Tappable::Start();
  gm_pistol = Find("gm_Pistol");
  if (!gm_pistol) return;
  // The place is stored before the move because TakeObject puts the gun back there; a gun at
  // height 1 waits at -99.
  PosPistol = gm_pistol->transform().position();
  gm_pistol->transform().SetPosition(PosPistol - engine::Vec3{0.0f, kHideDepth, 0.0f});
}

void warbench::TakeObject() {
  if (State != 0) return;
  if (VariblesGlobal::PartPistol >= kPartsNeeded) {
    CreateSoundAt(*this, "Sound/metalhit", transform().position());
    if (gm_pistol) gm_pistol->transform().SetPosition(PosPistol);
    State = 1;
    return;
  }
  // Reached with fewer than two parts; State stays 0, so a later tap can succeed.
  ShowMessage(*this, VariblesGlobalText::Text11);
}

ENGINE_REGISTER_COMPONENT(warbench, [](engine::Fields<warbench>& f) {
  f.Add("State", &warbench::State);
  f.Add("clickTime", &warbench::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
  f.NeedsObject("gm_Pistol");
  f.NeedsObject("Canvas");
  f.NeedsResource(HintBox::kResource);
  f.NeedsResource("Sound/metalhit");
});

}  // namespace game
