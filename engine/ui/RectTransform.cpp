/*
 * Converts between the ways of describing a rectangle: anchors with position and size, corner
 * offsets, or a plain size. Place derives size and pivot from a parent rectangle without changing
 * any state.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Reflection.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectTransform, [](Fields<RectTransform>& f) {
  f.Add("anchorMin", &RectTransform::anchorMin);
  f.Add("anchorMax", &RectTransform::anchorMax);
  f.Add("pivot", &RectTransform::pivot);
  f.Add("anchoredPosition", &RectTransform::anchoredPosition);
  f.Add("sizeDelta", &RectTransform::sizeDelta);
  f.Add("offsetMin", &RectTransform::contentOffsetMin_);
  f.Add("offsetMax", &RectTransform::contentOffsetMax_);
});

void RectTransform::SetOffsetMin(Vec2 value) {
  Vec2 d = value - offsetMin();
  sizeDelta -= d;
  // Keeps the opposite corner still: with pivot 0.5, raising the left offset by 10 cuts the width
  // by 10 and moves the pivot by 5.
  anchoredPosition += Vec2{d.x * (1 - pivot.x), d.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMax(Vec2 value) {
  Vec2 d = value - offsetMax();
  sizeDelta += d;
  anchoredPosition += Vec2{d.x * pivot.x, d.y * pivot.y};
}

void RectTransform::SetSize(Vec2 size) {
  Vec2 span = anchorMax - anchorMin;
  // With anchors spanning a parent 800 wide, a width of 300 needs a sizeDelta of -500.
  sizeDelta = size - Vec2{span.x * parentSize_.x, span.y * parentSize_.y};
}

RectTransform::Placement RectTransform::Place(const Rect& parent) const {
  Vec2 lo{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
  Vec2 hi{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
  Placement p;
  p.size = (hi - lo) + sizeDelta;
  // The pivot fraction also picks the reference point between the anchors; when they coincide, it
  // is the anchor itself.
  Vec2 anchorRef{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
  p.pivotLocal = anchorRef + anchoredPosition;
  return p;
}

void RectTransform::OnAwakeInternal() {
  // Offsets given in content apply on top of the anchors and pivot.
  if (!std::isnan(contentOffsetMin_.x) && !std::isnan(contentOffsetMin_.y)) SetOffsetMin(contentOffsetMin_);
  if (!std::isnan(contentOffsetMax_.x) && !std::isnan(contentOffsetMax_.y)) SetOffsetMax(contentOffsetMax_);
  // NaN marks an offset as unset, so waking again would not apply these twice.
  contentOffsetMin_ = contentOffsetMax_ = {kUnset, kUnset};
}

}  // namespace engine
