/*
 * Finishes a pick-up by letting the subclass count it before the object is destroyed, and writes
 * counter values into scene text, skipping a missing element.
 */
#include "game/world/Consumable.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace game {

void Consumable::TakeObject() {
  Count();
  world().Destroy(&gameObject());
}

void Consumable::ShowCounter(std::string_view textName, int value) const {
  engine::GameObject* element = Find(textName);
  engine::Text* text = element ? element->GetComponent<engine::Text>() : nullptr;
  if (text) text->SetText(std::to_string(value));
}

}  // namespace game
