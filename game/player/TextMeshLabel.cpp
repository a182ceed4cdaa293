/*
 * Looks up the label component on each call; a null object returns false just like one without a
 * label.
 */
#include "game/player/TextMeshLabel.h"

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"

namespace game {

bool SetTextMeshText(engine::GameObject* object, const std::string& text) {
  engine::TextMesh* label = object ? object->GetComponent<engine::TextMesh>() : nullptr;
  if (!label) return false;
  label->text = text;
  return true;
}

}  // namespace game
