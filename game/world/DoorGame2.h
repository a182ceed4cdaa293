#pragma once
// The chapter-2 door: powered shut until the red cable has been cut
// (VariblesGlobal::game2_OpenDoor), then an ordinary door. Opponents open it
// by walking into it.

#include <string>

#include "game/world/DoorBase.h"

namespace game {

class DoorGame2 : public DoorBase {
 public:
  bool Lock = false;
  float AngleY = 0.0f;
  std::string typeGO;

  void Start() override;
  void OpenClose() override;
  void OnTriggerEnter(engine::GameObject& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 protected:
  bool PressGate() override;
  void OnPressAccepted() override { Lock = false; }
};

}  // namespace game
