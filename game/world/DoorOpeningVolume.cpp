/*
 * Forwards trigger entries to the door on the parent object, which decides what to do with them.
 */
#include "game/world/DoorOpeningVolume.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/world/SwingDoor.h"

namespace game {

void DoorOpeningVolume::OnTriggerEnter(engine::GameObject& other) {
  if (SwingDoor* door = Door()) door->OnTriggerEnter(other);
}

SwingDoor* DoorOpeningVolume::Door() const {
  const engine::Transform* parent = transform().parent();
  // Only the direct parent is searched; without a parent or a door there, the entry is ignored.
  return parent ? parent->gameObject().GetComponent<SwingDoor>() : nullptr;
}

ENGINE_REGISTER_COMPONENT(DoorOpeningVolume, [](engine::Fields<DoorOpeningVolume>&) {});

}  // namespace game
