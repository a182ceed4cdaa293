/*
 * Handles the ending screen's two buttons, one leaving for the main menu and one opening the store
 * page.
 */
#include "game/world/FinishUi.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Methods.h"
#include "game/world/StoreLink.h"
#include "game/world/WorldActions.h"

namespace game {

void FinishUi::ButtonMainMenu() {
  // The loading panel goes up before the scene change is requested, so it covers the wait.
  CreateUnderCanvas(*this, "UI/PanelLoad", "PanelLoad");
  world().LoadScene("main");
}

void FinishUi::RateGame() { StoreLink::Open(); }

ENGINE_REGISTER_COMPONENT(FinishUi, [](engine::Fields<FinishUi>& f) {
  f.NeedsScene("main");
  f.NeedsObject("Canvas");
  f.NeedsResource("UI/PanelLoad");
});
ENGINE_REGISTER_METHOD(FinishUi, ButtonMainMenu);
ENGINE_REGISTER_METHOD(FinishUi, RateGame);

}  // namespace game
