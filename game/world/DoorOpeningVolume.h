#pragma once
// The volume either side of a door's leaf that opponents open the door by
// walking into. It is a child of the door on the "Ignore Raycast" layer, so a
// tap aimed past an open leaf goes through it to what lies behind; whatever
// enters it is handed to the door it belongs to.

#include "engine/core/Behaviour.h"

namespace game {

class SwingDoor;

class DoorOpeningVolume : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::GameObject& other) override;

 private:
  SwingDoor* Door() const;
};

}  // namespace game
