#pragma once
// Small steps the world objects share: messages through the hint box, pieces
// of interface made under "Canvas", sound objects, and the noise that draws
// Ridora.

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Behaviour;
class GameObject;
}  // namespace engine

namespace game {

// Shows `text` in the hint box unless one is on screen (then it is dropped).
void ShowMessage(engine::Behaviour& from, const std::string& text);

// True when the hand holds exactly `item`.
bool HandHolds(std::string_view item);

// Creates `resource` under "Canvas", named `name`, keeping its own layout.
// Null when the scene has no "Canvas" or the resource is missing.
engine::GameObject* CreateUnderCanvas(engine::Behaviour& from, std::string_view resource, std::string_view name);

// Creates a sound object where its resource places itself.
engine::GameObject* CreateSound(engine::Behaviour& from, std::string_view resource);
// Creates a sound object at `position` with no rotation.
engine::GameObject* CreateSoundAt(engine::Behaviour& from, std::string_view resource, engine::Vec3 position);
// A door's sound object (`resource`, at `position` when given): it creaks when
// the door opens and thuds shut when it closes.
engine::GameObject* CreateDoorSound(engine::Behaviour& from, std::string_view resource, bool opening,
                                    const engine::Vec3* position = nullptr);

// Finds a scene object that a puzzle reveals later and hides it until then.
// A missing one is logged and null is returned; the puzzle then reveals nothing.
engine::GameObject* FindAndHide(engine::Behaviour& from, std::string_view name);

// A noise: Ridora heads for `position`.
void AlertRidora(engine::Vec3 position);

// Sets one Euler angle (0 x, 1 y, 2 z) of an object's world rotation, keeping the other two.
void SetWorldAngle(engine::GameObject& object, int axis, float degrees);

}  // namespace game

namespace game {
// Switches every mesh renderer of an object (and its children) on or off.
void SetRendered(engine::GameObject* object, bool rendered);
}  // namespace game
