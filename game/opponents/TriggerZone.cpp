/*
 * Start switches off the zone's mesh renderer unless a subclass declines, and CallGrandpa sets the
 * shared HumanPa::State2.
 */
#include "game/opponents/TriggerZone.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/opponents/HumanPa.h"
#include "game/world/WorldActions.h"

namespace game {

void TriggerZone::Start() {
  if (!HidesMesh()) return;
  if (auto* mesh = GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(false);
}

void TriggerZone::CallGrandpa(engine::Behaviour& from, bool showCameraIcon) {
  // Creates the icon only if Find gives none, so repeated entries don't stack icons.
  if (showCameraIcon && !from.Find("IcoCamera")) CreateUnderCanvas(from, "UI/IcoCamera", "IcoCamera");
  HumanPa::State2 = 1;
}

}  // namespace game
