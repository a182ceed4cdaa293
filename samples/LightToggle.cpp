/*
 * Flips the enabled state of the referenced light at each call of Toggle, and does nothing when
 * the reference is empty.
 */
#include "samples/LightToggle.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Methods.h"

namespace samples {

using namespace engine;

ENGINE_REGISTER_COMPONENT(LightToggle, [](Fields<LightToggle>& f) { f.Add("target", &LightToggle::target); });
ENGINE_REGISTER_METHOD(LightToggle, Toggle);

void LightToggle::Toggle() {
  Light* light = target.Get();
  if (!light) return;
  light->SetEnabled(!light->enabled());
  // Read after the switch, so the log gives the new state.
  Log::Info(std::string("LightToggle: ") + light->name() + (light->enabled() ? " on" : " off"));
}

}  // namespace samples
