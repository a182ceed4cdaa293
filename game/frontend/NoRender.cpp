/*
 * Switches off the mesh renderer on waking, if there is one, leaving the object active.
 */
#include "game/frontend/NoRender.h"

#include "engine/core/Reflection.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void NoRender::Awake() {
  if (auto* mesh = GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(false);
}

ENGINE_REGISTER_COMPONENT(NoRender, nullptr);

}  // namespace game
