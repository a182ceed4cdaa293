/*
 * Exposes a light's fields by name and keeps the light in the RenderSystem's list while it is
 * active. Kind and shadow mode live as text and are parsed at each call, so an edited string
 * counts from the next read.
 */
#include "engine/render/Light.h"

#include <strings.h>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Light, [](Fields<Light>& f) {
  f.Add("lightType", &Light::lightType);
  f.Add("color", &Light::color);
  f.Add("intensity", &Light::intensity);
  f.Add("range", &Light::range);
  f.Add("spotAngle", &Light::spotAngle);
  f.Add("shadows", &Light::shadows);
});

LightType Light::kind() const {
  if (strcasecmp(lightType.c_str(), "spot") == 0) return LightType::Spot;
  if (strcasecmp(lightType.c_str(), "directional") == 0) return LightType::Directional;
  return LightType::Point;
}

void Light::SetKind(LightType k) {
  // Writes the spellings kind() recognises, so the two round-trip.
  lightType = k == LightType::Spot ? "spot" : k == LightType::Directional ? "directional" : "point";
}

ShadowMode Light::shadowMode() const {
  if (strcasecmp(shadows.c_str(), "soft") == 0) return ShadowMode::Soft;
  if (strcasecmp(shadows.c_str(), "hard") == 0) return ShadowMode::Hard;
  return ShadowMode::None;
}

void Light::SetShadowMode(ShadowMode m) { shadows = m == ShadowMode::Soft ? "soft" : m == ShadowMode::Hard ? "hard" : "none"; }

void Light::OnBecameActive() { world().GetSystem<RenderSystem>().lights().Add(this); }
void Light::OnBecameInactive() { world().GetSystem<RenderSystem>().lights().Remove(this); }
void Light::OnRemoved() {
  // Unlike the two handlers above, looks the system up with a null check, so removal does nothing
  // when the world has no RenderSystem.
  if (auto* s = world().FindSystem<RenderSystem>()) s->lights().Remove(this);
}

}  // namespace engine
