#pragma once
// A door that turns about the vertical axis and that opponents ("Bot") push
// open by walking into it, locked or not; they never close it. The locked
// door and the chapter-2 door differ only in what a press needs.

#include <string>

#include "game/world/DoorBase.h"

namespace game {

class SwingDoor : public DoorBase {
 public:
  bool Lock = false;
  float AngleY = 0.0f;  // closed heading, recorded at scene entry
  std::string typeGO;   // "door": the positioned door sound; else the plain one

  void Start() override;
  void OpenClose() override;
  void OnTriggerEnter(engine::GameObject& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void PushedByOpponent(const engine::GameObject& other);
};

}  // namespace game
