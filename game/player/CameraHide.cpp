/*
 * Hides the player in a wardrobe on a tap. Start finds the wardrobe's own camera and keeps it off;
 * HideMe switches it on, sets PlayerHide and creates the show-me button. Tappable handles the tap,
 * with the condition and the refusal text supplied here.
 */
#include "game/player/CameraHide.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/player/ShowMe.h"
#include "game/state/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/WorldActions.h"

namespace game {

CameraHide::CameraHide() : Tappable(TapRule{kReach, true, false, false}) {}

void CameraHide::Start() {
  Tappable::Start();
  Cam = gameObject().GetComponentInChildren<engine::Camera>(true);
  if (Cam) Cam->SetEnabled(false);
}

// The dog's sight does not matter.
bool CameraHide::Precondition() const { return VariblesGlobal::MaSee != 1 && VariblesGlobal::PaSee != 1; }

std::string CameraHide::RefusalMessage() const { return VariblesGlobalText::Text4; }

void CameraHide::HideMe() {
  // The draw is made only if CallGrandMA is set, and without a Player there is no position to send
  // her to.
  if (CallGrandMA && random().Range(0, 3) == 0 && Player) AlertRidora(Player->transform().position());
  // The button is created anew, so it has to be given the camera of this particular wardrobe.
  if (engine::GameObject* button = CreateUnderCanvas(*this, "UI/icoShowMe", "icoShowMe"))
    if (auto* showMe = button->GetComponent<ShowMe>()) showMe->Cam = Cam;
  CreateSound(*this, "Sound/SoundCabinet");
  VariblesGlobal::PlayerHide = 1;
  if (Cam) Cam->SetEnabled(true);
}

ENGINE_REGISTER_COMPONENT(CameraHide, [](engine::Fields<CameraHide>& f) {
  f.Add("clickTime", &CameraHide::clickTime);
  f.Add("CallGrandMA", &CameraHide::CallGrandMA);
  f.NeedsObject("FPSController").NeedsObject("Canvas");
  f.NeedsResource("UI/icoShowMe").NeedsResource("Sound/SoundCabinet").NeedsResource("UI/infobox");
});

}  // namespace game
