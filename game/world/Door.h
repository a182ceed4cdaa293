#pragma once
// An ordinary door about the vertical axis. A locked one rattles (at any
// distance) until the player taps it within reach holding the key named by
// LockNameKey; that press unlocks it for good and the same tap opens it.
// Opponents ("Bot") open a closed door by walking into it, locked or not.

#include <string>

#include "game/world/DoorBase.h"

namespace game {

class Door : public DoorBase {
 public:
  bool Lock = false;
  std::string LockNameKey;
  float AngleY = 0.0f;        // closed heading, recorded at scene entry
  std::string typeGO;         // "door": the positioned door sound; else the plain one

  void Start() override;
  void OpenClose() override;
  void OnTriggerEnter(engine::GameObject& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 protected:
  bool PressGate() override;
  void OnPressAccepted() override;
};

}  // namespace game
