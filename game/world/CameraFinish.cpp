/*
 * Drives the ending camera from two countdowns: Time2 times the crash sounds, Time1 the start of
 * the turn. State2 and State3 let each sound play once, while State steps the turn through its
 * headings.
 */
#include "game/world/CameraFinish.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/world/WorldActions.h"

namespace game {

void CameraFinish::Update() {
  float dt = deltaTime();
  Time1 -= dt;
  Time2 -= dt;
  Crashes();
  if (Time1 <= 0.0f) Turn();
}

void CameraFinish::Crashes() {
  if (Time2 < 0.0f && State2 == 0) {
    State2 = 1;
    CreateSoundAt(*this, "Sound/SoundBoxCrash", transform().position());
  }
  if (Time2 < -0.5f && State3 == 0) {
    State3 = 1;
    CreateSoundAt(*this, "Sound/SoundBoxCrash2", transform().position());
  }
}

void CameraFinish::Turn() {
  engine::Quat target = engine::Quat::Euler(0.0f, Angle, 0.0f);
  // Covers a fraction of the remaining angle each frame, so the turn slows as it nears the target.
  transform().SetRotation(engine::Slerp(transform().rotation(), target, deltaTime() * Speed));
  // This is a quaternion component, not degrees: for a pure yaw it is the sine of half the angle,
  // so 0.5 means 60° and 0.735 about 94.6°, just short of the 95° target.
  float y = transform().rotation().y;
  if (y < 0.5f && State == 0) {
    State = 1;
    Angle = 95.0f;
    Speed = 0.9f;
  }
  if (y > 0.735f && State == 1) {
    State = 2;
    Angle = 90.0f;
    Speed = 0.9f;
  }
}

ENGINE_REGISTER_COMPONENT(CameraFinish, [](engine::Fields<CameraFinish>& f) {
  f.Add("Angle", &CameraFinish::Angle);
  f.Add("Speed", &CameraFinish::Speed);
  f.Add("State", &CameraFinish::State);
  f.Add("State2", &CameraFinish::State2);
  f.Add("State3", &CameraFinish::State3);
  f.Add("Time1", &CameraFinish::Time1);
  f.Add("Time2", &CameraFinish::Time2);
  f.NeedsResource("Sound/SoundBoxCrash");
  f.NeedsResource("Sound/SoundBoxCrash2");
});

}  // namespace game
