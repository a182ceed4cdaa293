#pragma once
// The opening camera flight of chapter 2 (17 s): a descent, a slowing sideways
// drift, then the look target "PromoSphere" rises; the opponents stay paused
// until the flight's last second. At the end the chapter title appears and
// the blocking panel "PanelBlock" goes away.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class PromoGame2 : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> PromoSphere;
  float Xpos = 0.0f, Ypos = 0.0f, Zpos = 0.0f;
  float YYpos = 0.0f;
  float Yrot = 90.0f;
  float SpeedX = 5.0f;
  float TimeLeft1 = 4.0f;
  float TimeLeft2 = 0.0f;
  float TimerLeft3 = 0.0f;
  int State1 = 0, State2 = 0, State3 = 0;

  void Start() override;
  void Update() override;

 private:
  void Descend(float dt);
  void Drift(float dt);
  void RaiseTarget(float dt);
  void Finish();
};

}  // namespace game
