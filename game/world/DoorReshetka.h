#pragma once
// The grate: the crowbar pries it open once (it tilts, sinks 0.62 m and its
// collider goes off, so it can never be tapped again). The crowbar must be in
// the hand on the press and still on the release. Open, it no longer closes the
// navigation mesh.

#include "game/world/DoorBase.h"

namespace game {

class DoorReshetka : public DoorBase {
 public:
  std::string_view PromptKey() const override { return "grate"; }
  static constexpr float kSink = 0.62f;

  float AngleX = 0.0f;

  DoorReshetka() : DoorBase(TapRule{kReach, true, false, true}) {}

  void Start() override;
  void OpenClose() override;

 protected:
  bool Precondition() const override;
  std::string RefusalMessage() const override;
};

}  // namespace game
