/*
 * Helpers that find or create interface objects on behalf of a calling script.
 */
#include "game/frontend/MenuWidgets.h"

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"
#include "game/world/WorldActions.h"

namespace game {

bool SetTextOf(engine::Behaviour& from, std::string_view name, const std::string& text) {
  engine::GameObject* o = from.Find(name);
  // A missing object and an object without a text component both end in the same false, with
  // nothing changed.
  auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
  if (!t) return false;
  t->SetText(text);
  return true;
}

engine::GameObject* ShowLoadingOverlay(engine::Behaviour& from) {
  return CreateUnderCanvas(from, "UI/PanelLoad", "PanelLoad");
}

}  // namespace game
