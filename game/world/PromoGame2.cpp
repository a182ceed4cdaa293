#include "game/world/PromoGame2.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/state/VariblesGlobal.h"
#include "game/world/WorldActions.h"

namespace game {

void PromoGame2::Start() {
  transform().SetPosition(transform().position() + engine::Vec3{0.0f, 3.0f, 0.0f});
  PromoSphere = Find("PromoSphere");
  engine::Vec3 p = transform().position();
  Xpos = p.x;
  Ypos = p.y;
  Zpos = p.z;
  if (PromoSphere) YYpos = PromoSphere->transform().position().y;
  transform().SetEulerAngles({0.0f, Yrot, 0.0f});
  VariblesGlobal::PauseGame = true;
}

void PromoGame2::Update() {
  float dt = deltaTime();
  if (State1 == 0) Descend(dt);
  if (State2 == 1) Drift(dt);
  if (State3 == 1) RaiseTarget(dt);
  Xpos += SpeedX * dt;
  if (PromoSphere) transform().LookAt(PromoSphere->transform());
  transform().SetPosition({Xpos, Ypos, Zpos});
}

void PromoGame2::Descend(float dt) {
  TimeLeft1 -= dt;
  if (TimeLeft1 <= 0.0f) {
    TimeLeft2 = 6.0f;
    State1 = 1;
    State2 = 1;
  } else if (transform().position().y > 1.8f) {
    Ypos -= 0.9f * dt;
  }
}

void PromoGame2::Drift(float dt) {
  TimeLeft2 -= dt;
  if (TimeLeft2 > 0.0f) {
    if (SpeedX > 1.0f) {
      SpeedX -= 0.9f * dt;
      Zpos += 0.9f * dt;
    }
    Ypos += 0.2f * dt;
  } else {
    TimerLeft3 = 7.0f;
    State2 = 0;
    State3 = 1;
  }
}

void PromoGame2::RaiseTarget(float dt) {
  TimerLeft3 -= dt;
  if (TimerLeft3 > 0.0f) {
    YYpos += 1.5f * dt;
    if (PromoSphere) {
      engine::Vec3 t = PromoSphere->transform().position();
      PromoSphere->transform().SetPosition({t.x, YYpos, t.z});
    }
  } else {
    Finish();
  }
  // The last second: the sound fades and the opponents are let go.
  if (TimerLeft3 < 1.0f) {
    if (auto* source = GetComponent<engine::AudioSource>()) source->volume = std::max(0.0f, source->volume - dt);
    VariblesGlobal::PauseGame = false;
  }
}

void PromoGame2::Finish() {
  State3 = 0;
  CreateUnderCanvas(*this, "UI/Chapter2", "Chapter2");
  if (engine::GameObject* block = Find("PanelBlock")) world().Destroy(block);
  world().Destroy(&gameObject());
}

ENGINE_REGISTER_COMPONENT(PromoGame2, [](engine::Fields<PromoGame2>& f) {
  f.Add("Xpos", &PromoGame2::Xpos);
  f.Add("Ypos", &PromoGame2::Ypos);
  f.Add("Zpos", &PromoGame2::Zpos);
  f.Add("YYpos", &PromoGame2::YYpos);
  f.Add("Yrot", &PromoGame2::Yrot);
  f.Add("SpeedX", &PromoGame2::SpeedX);
  f.Add("TimeLeft1", &PromoGame2::TimeLeft1);
  f.Add("TimeLeft2", &PromoGame2::TimeLeft2);
  f.Add("TimerLeft3", &PromoGame2::TimerLeft3);
  f.Add("State1", &PromoGame2::State1);
  f.Add("State2", &PromoGame2::State2);
  f.Add("State3", &PromoGame2::State3);
  f.NeedsObject("PromoSphere");
  f.NeedsObject("Canvas");
  f.NeedsResource("UI/Chapter2");
});

}  // namespace game
