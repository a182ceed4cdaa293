#include "engine/render/RenderSettings.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RenderSettings, [](Fields<RenderSettings>& f) {
  f.Add("ambientColor", &RenderSettings::ambientColor);
  f.Add("fogColor", &RenderSettings::fogColor);
  f.Add("fogDensity", &RenderSettings::fogDensity);
  f.Add("gamma", &RenderSettings::gamma);
  f.Add("brightness", &RenderSettings::brightness);
});

const RenderSettings* RenderSettings::Find(const World& world) {
  for (RenderSettings* s : world.FindComponents<RenderSettings>())
    if (s->isActiveAndEnabled()) return s;
  return nullptr;
}

}  // namespace engine
