#pragma once
// Small steps the front-end scripts share.

#include <string>
#include <string_view>

namespace engine {
class Behaviour;
class GameObject;
}  // namespace engine

namespace game {

// Sets the text of the interface text on the active object `name`. False when
// there is no such object or it has no text.
bool SetTextOf(engine::Behaviour& from, std::string_view name, const std::string& text);
// The full-screen loading overlay: "UI/PanelLoad" created as "PanelLoad" under "Canvas".
engine::GameObject* ShowLoadingOverlay(engine::Behaviour& from);

}  // namespace game
