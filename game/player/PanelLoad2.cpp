/*
 * Registers the button's method, which loads the "game" scene and keeps no state.
 */
#include "game/player/PanelLoad2.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Methods.h"

namespace game {

void PanelLoad2::btnContinue() { world().LoadScene("game"); }

ENGINE_REGISTER_COMPONENT(PanelLoad2, nullptr);
ENGINE_REGISTER_METHOD(PanelLoad2, btnContinue);

}  // namespace game
