/*
 * Builds interface objects in code, one call for each object or component. Canvas makes the top of
 * a tree, Rect and Fill add children with a RectTransform, and the Add functions put an image,
 * text or button on an object made that way. The returned pointers let the caller go on setting
 * fields or adding listeners before the tree is registered.
 */
#include "platform/device/Panels.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace platform::panels {

engine::GameObject* Canvas(engine::World& world, const std::string& name, int sortingOrder, bool pixels,
                           engine::Transform* parent) {
  engine::GameObject* root = world.CreateObject(name, parent);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = sortingOrder;
  canvas->scaleWithScreenSize = !pixels;
  canvas->scaleFactor = 1.0f;
  root->AddComponent<engine::RectTransform>();
  return root;
}

engine::GameObject* Rect(engine::World& world, const std::string& name, engine::Transform& parent,
                         engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 pivot,
                         engine::Vec2 position, engine::Vec2 size) {
  engine::GameObject* object = world.CreateObject(name, &parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->anchorMin = anchorMin;
  rect->anchorMax = anchorMax;
  rect->pivot = pivot;
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return object;
}

engine::GameObject* Fill(engine::World& world, const std::string& name, engine::Transform& parent, float inset) {
  // The anchors span the parent, so the size is a difference from the parent's: an inset of 16
  // gives -32 on each axis, 16 at each edge around the centred pivot.
  return Rect(world, name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
}

engine::Image* AddImage(engine::GameObject& object, engine::Color color, const std::string& sprite,
                        bool raycastTarget) {
  auto* image = object.AddComponent<engine::Image>();
  image->color = color;
  image->sprite = sprite;
  image->raycastTarget = raycastTarget;
  return image;
}

engine::Text* AddText(engine::GameObject& object, const std::string& text, int fontSize,
                      const std::string& alignment, engine::Color color) {
  auto* label = object.AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = alignment;
  label->color = color;
  // Text lets the pointer through, so a label does not cover the button it lies on.
  label->raycastTarget = false;
  label->bestFit = true;
  label->maxSize = fontSize;
  // Best fit may shrink text to a third of the asked size but not below 8: 34 gives 11, while 20
  // gives 8 instead of 6.
  label->minSize = std::max(8, fontSize / 3);
  return label;
}

engine::Button* AddButton(engine::GameObject& object) { return object.AddComponent<engine::Button>(); }

}  // namespace platform::panels
