#pragma once
// Small builders for the interface panels the device layer and the desktop
// ad network draw by code (dialogs, toasts, ad views). Objects are created
// unregistered; register the root once the tree is complete.

#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
class World;
}  // namespace engine

namespace platform::panels {

// A root object with a canvas that draws in `sortingOrder`. With
// `pixels` true one canvas unit is one screen pixel (ad views are sized in
// pixels); otherwise it scales from 1920 x 1080 like the game's canvases.
engine::GameObject* Canvas(engine::World& world, const std::string& name, int sortingOrder, bool pixels,
                           engine::Transform* parent = nullptr);

// A rectangle under `parent`: anchors, pivot, position and size as in RectTransform.
engine::GameObject* Rect(engine::World& world, const std::string& name, engine::Transform& parent,
                         engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 pivot,
                         engine::Vec2 position, engine::Vec2 size);
// A rectangle filling its parent, inset by `inset` on every side.
engine::GameObject* Fill(engine::World& world, const std::string& name, engine::Transform& parent,
                         float inset = 0.0f);

engine::Image* AddImage(engine::GameObject& object, engine::Color color, const std::string& sprite = {},
                        bool raycastTarget = true);
engine::Text* AddText(engine::GameObject& object, const std::string& text, int fontSize,
                      const std::string& alignment, engine::Color color = engine::Color::White());
engine::Button* AddButton(engine::GameObject& object);

}  // namespace platform::panels
