/*
 * Hides its own mesh at the start, then shows the subclass's message to the first player who
 * enters and destroys itself.
 */
#include "game/world/HintVolume.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/WorldActions.h"

namespace game {

void HintVolume::Start() {
  if (auto* mesh = GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(false);
}

void HintVolume::OnTriggerEnter(engine::GameObject& other) {
  if (!other.CompareTag("Player")) return;
  ShowMessage(*this, Message());
  world().Destroy(&gameObject());
}

}  // namespace game
