#pragma once
// The layout rectangle of an interface object, relative to its parent's
// rectangle (the parent is the object's transform parent):
//   anchorMin / anchorMax  where the corners attach, as fractions of the parent
//   pivot                  the point of this rectangle the position refers to
//   anchoredPosition       the pivot's offset from the anchor point
//   sizeDelta              size beyond the anchors' span
//   offsetMin / offsetMax  the corners' offsets from their anchors (derived)
// Units are canvas units (reference pixels); the canvas scales them to the
// screen. The layout writes each object's transform so that its world
// position is its pivot in screen pixels; moving the transform (a script
// shifting a picture by some pixels) moves the rectangle.

#include <cmath>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// An axis-aligned rectangle, origin bottom-left.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vec2 size() const { return {width, height}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};

  Vec2 offsetMin() const { return anchoredPosition - Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y}; }
  Vec2 offsetMax() const {
    return anchoredPosition + Vec2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)};
  }
  void SetOffsetMin(Vec2 value);
  void SetOffsetMax(Vec2 value);
  // Sets sizeDelta so that the rectangle has this size for the current parent.
  void SetSize(Vec2 size);

  // From the last layout: the rectangle in this object's local canvas units
  // (relative to the pivot) and on screen, in pixels.
  Rect rect() const { return localRect_; }
  Rect screenRect() const { return screenRect_; }
  // The canvas scale of the last layout (screen pixels per canvas unit, own scale included).
  Vec2 screenScale() const { return screenScale_; }

  // Lays this rectangle out inside a parent rectangle given in the parent's
  // local units. Pure: used by the layout and by tests.
  struct Placement {
    Vec2 size;        // this rectangle's size
    Vec2 pivotLocal;  // its pivot in the parent's local units (relative to the parent's pivot)
  };
  Placement Place(const Rect& parentLocalRect) const;

  // Content may set the offsets directly ("offsetMin" / "offsetMax"); they are
  // folded into anchoredPosition and sizeDelta when the component wakes.
  Vec2 contentOffsetMin_{kUnset, kUnset};
  Vec2 contentOffsetMax_{kUnset, kUnset};

 protected:
  void OnAwakeInternal() override;

 private:
  static constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();
  friend class UiSystem;
  Rect localRect_{};
  Rect screenRect_{};
  Vec2 screenScale_{1, 1};
  Vec3 lastLocalPosition_{};  // what the layout last wrote into the transform
  bool laidOut_ = false;
  Vec2 parentSize_{};         // parent size at the last layout (for SetSize)
};

}  // namespace engine
