/*
 * Fills the hole with the held board: Start finds and hides set_wood, Precondition looks for
 * "Wood" in the hand, and TakeObject empties the hand and shows set_wood.
 */
#include "game/world/ActionWood.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/MeshRenderer.h"
#include "game/state/VariblesGlobal.h"
#include "game/world/WorldActions.h"

namespace game {

void ActionWood::Start() {
  Tappable::Start();
  set_wood = FindAndHide(*this, "set_wood");
}

bool ActionWood::Precondition() const { return HandHolds("Wood"); }

void ActionWood::TakeObject() {
  VariblesGlobal::SelectObject.clear();
  // Switches off only the renderer, so the object itself stays active.
  if (auto* mesh = GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(false);
  if (set_wood) set_wood->SetActive(true);
}

ENGINE_REGISTER_COMPONENT(ActionWood, [](engine::Fields<ActionWood>& f) {
  f.Add("clickTime", &ActionWood::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
  f.NeedsObject("set_wood");
});

}  // namespace game
