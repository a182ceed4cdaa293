/*
 * Pulses a square icon by adding a signed step every frame and reversing it at the two limits.
 */
#include "game/player/IcoCamera.h"

#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"

namespace game {

void IcoCamera::Start() { rect_ = GetComponent<engine::RectTransform>(); }

void IcoCamera::Update() {
  if (auto* rect = rect_.Get()) rect->SetSize({Size, Size});
  // Between the limits the step keeps the value, and the frame time, of the last limit frame.
  if (Size <= 140.0f) SizePlus = 70.0f * deltaTime();
  if (Size >= 180.0f) SizePlus = -70.0f * deltaTime();
  Size += SizePlus;
}

ENGINE_REGISTER_COMPONENT(IcoCamera, [](engine::Fields<IcoCamera>& f) {
  f.Add("Size", &IcoCamera::Size);
  f.Add("SizePlus", &IcoCamera::SizePlus);
});

}  // namespace game
