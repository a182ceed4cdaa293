/*
 * Collects the object's pictures once in Start, then compares the wanted state with the shown one
 * each frame and switches the pictures only when it changes. Pictures added later are not covered.
 */
#include "game/frontend/TouchOnly.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Graphic.h"
#include "game/state/PlayerSettings.h"

namespace game {

void TouchOnly::Start() {
  for (engine::Graphic* g : gameObject().GetComponentsInChildren<engine::Graphic>(true)) graphics_.emplace_back(g);
  Update();
}

void TouchOnly::Update() {
  bool show = true;
  switch (PlayerSettings::TouchControls()) {
    case PlayerSettings::Touch::Shown: show = true; break;
    case PlayerSettings::Touch::Hidden: show = false; break;
    case PlayerSettings::Touch::Automatic: show = world().GetSystem<engine::InputSystem>().touchInUse(); break;
  }
  // applied_ lets the first pass through even when the wanted state equals the initial true of
  // shown_.
  if (!applied_ || show != shown_) Show(show);
}

void TouchOnly::Show(bool show) {
  shown_ = show;
  applied_ = true;
  for (auto& g : graphics_)
    if (g) g->SetEnabled(show);
}

ENGINE_REGISTER_COMPONENT(TouchOnly, [](engine::Fields<TouchOnly>&) {});

}  // namespace game
