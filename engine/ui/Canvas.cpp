/*
 * Works out the scale from canvas units to screen pixels, and joins the canvas to the interface
 * system while it is active.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas, [](Fields<Canvas>& f) {
  f.Add("sortingOrder", &Canvas::sortingOrder);
  f.Add("referenceResolution", &Canvas::referenceResolution);
  f.Add("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  f.Add("scaleWithScreenSize", &Canvas::scaleWithScreenSize);
  f.Add("scaleFactor", &Canvas::scaleFactor);
});

float Canvas::ScaleFor(Vec2 screen) const {
  if (!scaleWithScreenSize || referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 ||
      screen.y <= 0)
    return scaleFactor > 0 ? scaleFactor : 1.0f;
  float match = Clamp01(matchWidthOrHeight);
  float logW = std::log2(screen.x / referenceResolution.x);
  float logH = std::log2(screen.y / referenceResolution.y);
  // Blending the logarithms lets opposite ratios cancel: at match 0.5, twice the width and half
  // the height give 1, where a plain average would give 1.25. Twice the width at the same height
  // gives about 1.41.
  return std::exp2(logW + (logH - logW) * match);
}

void Canvas::OnBecameActive() {
  EventSystem::Get(world());  // the interface's systems come together with the first canvas
  UiSystem::Get(world()).AddCanvas(this);
}
void Canvas::OnBecameInactive() {
  if (auto* ui = world().FindSystem<UiSystem>()) ui->RemoveCanvas(this);
}

}  // namespace engine
