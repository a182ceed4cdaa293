#pragma once
// A 3D text label in the object's x-y plane, read from the side its forward
// points away from (a camera looking along the object's +z reads it left to
// right). Game code sets `text`; '\n' breaks lines.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/TextAnchor.h"

namespace engine {


class TextMesh : public Component {
 public:
  std::string text;
  float size = 0.25f;  // height of one line in world units (before the object's scale)
  Color color = Color::White();
  // Where the object's origin sits on the text block, and how lines align:
  // "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
  // "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight" (case-insensitive).
  std::string anchor = "MiddleCenter";

  TextAnchor anchorKind() const;

 protected:
  void OnBecameActive() override;
  void OnBecameInactive() override;
  void OnRemoved() override;
};

}  // namespace engine
