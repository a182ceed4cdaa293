/*
 * Ends hiding in one registered call: the global hide flag is cleared, the camera is disabled if
 * set, and the script's own object is destroyed.
 */
#include "game/player/ShowMe.h"

#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/ui/Methods.h"
#include "game/state/VariblesGlobal.h"

namespace game {

void ShowMe::ShowMePls() {
  VariblesGlobal::PlayerHide = 0;
  if (Cam) Cam->SetEnabled(false);
  Destroy(&gameObject());
}

ENGINE_REGISTER_COMPONENT(ShowMe, [](engine::Fields<ShowMe>& f) { f.Add("Cam", &ShowMe::Cam); });
ENGINE_REGISTER_METHOD(ShowMe, ShowMePls);

}  // namespace game
