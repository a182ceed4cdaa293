/*
 * Drives Ridora's bad ending through numbered camera phases and removes its object unless
 * BadEndNumber is 0. Each frame shifts CamPos, aims the camera, advances the phase, runs its
 * action and then writes the position back, up to and including phase 9. The blow spans two
 * phases: 9 cues the Ridora figure and 10 pushes the camera. Phase 12 closes with the death panel.
 */
#include "game/opponents/chapter1granny1.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "game/opponents/chapter1granny1granny.h"
#include "game/state/VariblesGlobal.h"

namespace game {

namespace {
constexpr int kLastCameraPhase = 9;  // from then on the camera is left to physics
constexpr float kKick = 100.0f;
}  // namespace

chapter1granny1::chapter1granny1() {
  TimerLook = {3.0f, 3.0f, 3.0f, 3.0f, 4.0f, 1.0f, 1.0f, 1.1f, 0.04f, 1.0f, 1.0f, 1.2f, 1.0f};
}

void chapter1granny1::Start() {
  if (VariblesGlobal::BadEndNumber != 0) {
    Destroy(&gameObject());
    return;
  }
  TakeSceneObjects("LookCamera1");
}

void chapter1granny1::Update() {
  if (gameObject().destroyPending()) return;
  TimerMove -= deltaTime();
  if (TimerMove > 0.0f) CamPos.x += 2.0f * deltaTime();
  // Aims before the phase action runs, so a target moved in this frame is looked at in the next
  // one.
  LookAtTarget();
  AdvancePhase();
  PhaseAction();
  // Comes after PhaseAction so that the lift in phase 7 shows in the same frame. In phase 10 it is
  // skipped, which leaves the push in effect.
  if (StateLook <= kLastCameraPhase) transform().SetPosition(CamPos);
}

void chapter1granny1::PhaseAction() {
  switch (StateLook) {
    case 0: MoveLookTarget({2.0f, 0.0f, 0.0f}); break;
    case 1: MoveLookTarget({3.0f, 0.0f, 0.0f}); break;
    case 2:
    case 4: MoveLookTarget({2.0f, 0.0f, -0.15f}); break;
    case 3: MoveLookTarget({1.6f, 0.0f, 0.3f}); break;
    case 6:
      if (Drag) Drag->volume = 0.0f;
      MoveLookTarget({0.0f, -1.2f, -5.0f});
      break;
    case 7:
      MoveLookTarget({7.0f, 0.003f, 6.2f});
      CamPos.y += 0.8f * deltaTime();
      break;
    // Needs no flag, since setting the same value every frame changes nothing.
    case 9: chapter1granny1granny::Action = 1; break;
    case 10:
      // The push must happen once; repeated each frame, it would keep adding speed to the camera.
      if (StateAddForce == 0) {
        StateAddForce = 1;
        Instantiate("sound/kickSound");
        Instantiate("soundHuman/SoundGrannyLaught2");
        PushCamera(transform().right() * kKick);
      }
      break;
    case 12:
      if (StateDeath == 0) {
        StateDeath = 1;
        Instantiate("sound/deadman");
        ShowDeathPanel();
      }
      break;
    default: break;
  }
}

ENGINE_REGISTER_COMPONENT(chapter1granny1, [](engine::Fields<chapter1granny1>& f) {
  f.Add("CamPos", &chapter1granny1::CamPos);
  f.Add("LookPos", &chapter1granny1::LookPos);
  f.Add("LookCamera1", &chapter1granny1::LookCamera1);
  f.Add("Drag", &chapter1granny1::Drag);
  f.Add("TimerLook", &chapter1granny1::TimerLook);
  f.Add("TimerMove", &chapter1granny1::TimerMove);
  f.Add("StateLook", &chapter1granny1::StateLook);
  f.Add("StateAddForce", &chapter1granny1::StateAddForce);
  f.Add("StateDeath", &chapter1granny1::StateDeath);
  f.NeedsObject("LookCamera1").NeedsObject("Canvas");
  f.NeedsResource("UI/PanelDeath").NeedsResource("sound/kickSound").NeedsResource("sound/deadman")
      .NeedsResource("soundHuman/SoundGrannyLaught2");
});

}  // namespace game
