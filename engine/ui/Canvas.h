#pragma once
// The root of an interface: everything below it is laid out in canvas units
// and drawn on top of the scene. The canvas scales a reference resolution to
// the screen ("scale with screen size"): scale = width ratio ^ (1 - match) *
// height ratio ^ match. Canvases draw in sortingOrder (higher on top).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  Vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height
  bool scaleWithScreenSize = true;  // false: constant scaleFactor
  float scaleFactor = 1.0f;

  // Screen pixels per canvas unit for a screen of this size.
  float ScaleFor(Vec2 screenSize) const;

 protected:
  void OnBecameActive() override;
  void OnBecameInactive() override;
};

}  // namespace engine
