/*
 * Plays a scripted scene in which StateLook, the current phase, decides what happens to the camera
 * and to the point it looks at. Start removes the object unless BadEndNumber is 1. Each Update
 * moves CamPos, advances the phase, runs its action, places the camera and aims it, until the
 * shove in phase 6 hands the position to physics. Cues go out through two shared values, the
 * Grandpa figure's Action and BadEndDog1.
 */
#include "game/opponents/chapter1grandpa1.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody.h"
#include "game/opponents/chapter1grandpa1grandpa.h"
#include "game/state/VariblesGlobal.h"

namespace game {

namespace {
constexpr int kLastCameraPhase = 5;  // from then on the camera is left to physics
constexpr float kShove = -600.0f;
}  // namespace

chapter1grandpa1::chapter1grandpa1() {
  // Thirteen values, indexes 0 to 12, the same range as the phases in PhaseAction.
  TimerLook = {1.0f, 1.0f, 1.0f, 3.0f, 2.0f, 4.0f, 1.0f, 2.0f, 2.0f, 1.0f, 1.0f, 1.2f, 1.0f};
}

void chapter1grandpa1::Start() {
  // Both values are static and outlive the scene's objects. They are cleared before the check, so
  // this happens even when another ending is chosen.
  chapter1grandpa1grandpa::Action = 0;
  VariblesGlobal::BadEndDog1 = 0;
  if (VariblesGlobal::BadEndNumber != 1) {
    Destroy(&gameObject());
    return;
  }
  TakeSceneObjects("LookCamera2");
}

void chapter1grandpa1::Update() {
  // A destroyed object can still get an Update before it goes, and in that case TakeSceneObjects
  // has not run.
  if (gameObject().destroyPending()) return;
  TimerMove -= deltaTime();
  if (TimerMove > 0.0f) CamPos.z += -0.8f * deltaTime();
  AdvancePhase();
  PhaseAction();
  // Past phase 5 CamPos is no longer written back, because setting the position each frame would
  // undo the motion from the push.
  if (StateLook <= kLastCameraPhase) transform().SetPosition(CamPos);
  LookAtTarget();
}

void chapter1grandpa1::PhaseAction() {
  switch (StateLook) {
    case 0: MoveLookTarget({0.0f, 0.0f, -0.6f}); break;
    case 1: MoveLookTarget({0.0f, 0.0f, -0.2f}); break;
    case 2: MoveLookTarget({-0.2f, 0.0f, -0.4f}); break;
    case 3: MoveLookTarget({0.5f, 0.0f, -1.0f}); break;
    case 4: MoveLookTarget({-0.2f, 0.0f, -1.0f}); break;
    case 6:
      if (Drag) Drag->volume = 0.0f;
      // A phase lasts many frames, so each one-time step has its own State flag; without it the
      // sounds and the push would repeat every frame.
      if (StateAddForce == 0) {
        StateAddForce = 1;
        Instantiate("soundHuman/SoundGrannyLaught1");
        Instantiate("sound/SoundDropMe");
        chapter1grandpa1grandpa::Action = 1;
        // The factor is negative, so the push goes against the camera's forward direction,
        // throwing it backwards.
        PushCamera(transform().forward() * kShove);
      }
      break;
    case 7:
      if (StateDestroy == 0) {
        StateDestroy = 1;
        // Without its rigidbody the camera is no longer moved by physics, while LookAtTarget goes
        // on turning it.
        if (auto* body = GetComponent<engine::Rigidbody>()) Destroy(body);
      }
      break;
    case 8:
      if (StateSvist == 0) {
        StateSvist = 1;
        Instantiate("soundHuman/SoundSvist");
        Instantiate("soundHuman/SoundDogs");
        VariblesGlobal::BadEndDog1 = 1;
      }
      MoveLookTarget({0.0f, -1.0f, -22.0f});
      break;
    case 12:
      if (StateDeath == 0) {
        StateDeath = 1;
        Instantiate("sound/deadman");
      }
      break;
    default: break;
  }
}

ENGINE_REGISTER_COMPONENT(chapter1grandpa1, [](engine::Fields<chapter1grandpa1>& f) {
  f.Add("CamPos", &chapter1grandpa1::CamPos);
  f.Add("LookPos", &chapter1grandpa1::LookPos);
  f.Add("LookCamera1", &chapter1grandpa1::LookCamera1);
  f.Add("Drag", &chapter1grandpa1::Drag);
  f.Add("TimerLook", &chapter1grandpa1::TimerLook);
  f.Add("TimerMove", &chapter1grandpa1::TimerMove);
  f.Add("StateLook", &chapter1grandpa1::StateLook);
  f.Add("StateAddForce", &chapter1grandpa1::StateAddForce);
  f.Add("StateDeath", &chapter1grandpa1::StateDeath);
  f.Add("StateDestroy", &chapter1grandpa1::StateDestroy);
  f.Add("StateSvist", &chapter1grandpa1::StateSvist);
  f.Add("StateAnimGrandPa", &chapter1grandpa1::StateAnimGrandPa);
  f.NeedsObject("LookCamera2");
  f.NeedsResource("sound/SoundDropMe").NeedsResource("sound/deadman").NeedsResource("soundHuman/SoundGrannyLaught1")
      .NeedsResource("soundHuman/SoundSvist").NeedsResource("soundHuman/SoundDogs");
});

}  // namespace game
