#pragma once
// A door or hatch that tilts about its x axis, silently. The player moves it
// only while it is unlocked; every new bump of an opponent toggles it.

#include "game/world/DoorBase.h"

namespace game {

class DoorV2 : public DoorBase {
 public:
  bool Lock = false;
  float AngleX = 0.0f;  // closed tilt, recorded at scene entry

  DoorV2() : DoorBase(TapRule{kReach, true, false, true}) {}

  void Start() override;
  void OpenClose() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 protected:
  bool Precondition() const override { return !Lock; }
};

}  // namespace game
