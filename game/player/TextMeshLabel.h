#pragma once
// Writes the text of a 3D label. Kept in its own file: the 3D text header and
// the interface text header cannot share a translation unit.

#include <string>

namespace engine {
class GameObject;
}

namespace game {

// Sets the text of the 3D label on `object`; false when it carries none.
bool SetTextMeshText(engine::GameObject* object, const std::string& text);

}  // namespace game
