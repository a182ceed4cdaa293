/*
 * Drives the chapter-2 dog as a state machine on top of Opponent. Its ordinary loop is state 0,
 * walking to PositionGo, then state 1, waiting, after which GeneratePosition picks the next
 * target. Meat nearby pulls it into kEating, and a catch runs through kAttack and kKnockedDown
 * before it returns to waiting. The global game2_PosGrandPA decides between trailing Grandpa and
 * guarding, and the dark-key door decides how many guard points are in use and how a catch ends.
 */
#include "game/opponents/DogGrandpa.h"

#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/opponents/AnimationSwitch.h"
#include "game/state/HintBox.h"
#include "game/state/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/Door.h"
#include "game/world/WorldActions.h"

namespace game {

namespace {

constexpr std::array<const char*, 4> kGuardMarkers{"DogPos0", "DogPos1", "DogPos2", "DogPos3"};

// PositionGo and PositionOld are static and outlive any one dog, so a reset has to clear them. The
// variable exists only so that its initialiser registers the callback.
[[maybe_unused]] const bool kResetRegistered = engine::ProcessState::RegisterReset("DogGrandpa", [] {
  DogGrandpa::PositionGo = {};
  DogGrandpa::PositionOld = {};
});

}  // namespace

const OpponentTraits& DogGrandpa::traits() const {
  // Built on the first call and shared by every dog, so it may hold only values that are the same
  // for all of them.
  static const OpponentTraits kTraits = [] {
    OpponentTraits t;
    t.seeFlag = &VariblesGlobal::DogSee;
    t.positionGo = &DogGrandpa::PositionGo;
    t.positionOld = &DogGrandpa::PositionOld;
    t.animatorBools = AnimationSwitch::DogBools();
    t.footstepAnimations = {"isWalking", "isWalking2"};
    t.idleAnimation = "isIdle";
    t.blindStates = {kStunned, kEating};
    t.closeRange = 12.0f;
    t.seenHoldSeconds = 4.0f;
    t.stunSeconds = 5.0f;
    return t;
  }();
  return kTraits;
}

// ---- start-up ----------------------------------------------------------------------

void DogGrandpa::Start() {
  TimerEat = 0.0f;
  // Must run before the loop below destroys the markers, since only their positions are kept.
  TakeGuardPoints();
  doorKeyDark = Find("doorKeyDark");
  GrandPA = Find("GrandPA");
  FindSceneObjects("CameraDogPA");
  SetSpeed(kStartSpeed);
  // The first target is Grandpa's place, or the dog's own when he is missing, so GoDefault counts
  // it as arrived.
  PositionGo = GrandPA ? GrandPA->transform().position() : position();
  // Remembered as the dog's home; StepDogKnockedDown sends it back here after a catch.
  HumanMaPos = position();
  SetAnimate("walk");  // not one of the dog's poses: clears them all and silences the paws
  StoreKillCamera();
  for (const char* name : kGuardMarkers)
    if (engine::GameObject* marker = Find(name)) Destroy(marker);
  gm_meat = Find("gm_meat");
  ApplyGameMode();
  if (!GrandPA) engine::Log::Warn(gameObject().name() + ": no \"GrandPA\" to trail; it waits where it stands");
}

void DogGrandpa::TakeGuardPoints() {
  // Same order as kGuardMarkers, so index i pairs a marker with its field.
  std::array<engine::Vec3*, 4> slots{&DogPos0, &DogPos1, &DogPos2, &DogPos3};
  for (size_t i = 0; i < kGuardMarkers.size(); ++i) {
    engine::GameObject* marker = Find(kGuardMarkers[i]);
    if (marker) {
      *slots[i] = marker->transform().position();
    } else {
      engine::Log::Warn(gameObject().name() + ": no guard point \"" + kGuardMarkers[i] + "\"; it guards where it stands");
      *slots[i] = position();
    }
  }
}

void DogGrandpa::ApplyGameMode() {
  // Other modes keep the 210 degrees set by the constructor.
  if (VariblesGlobal::GameMode == 2) AngleSee = 240.0f;
  else if (VariblesGlobal::GameMode == 3) AngleSee = 140.0f;
}

void DogGrandpa::SetSpeed(float speed) {
  if (engine::NavMeshAgent* agent = navMeshAgent.Get()) agent->speed = speed;
}

// ---- every frame ----------------------------------------------------------------------

void DogGrandpa::Update() {
  Opponent::Update();
  // Runs after the shared frame, so meat in range has the last word on State; the eating itself
  // starts with the next step.
  MeatTest();
}

void DogGrandpa::OnSighting(float distance) {
  SetSpeed(kRunSpeed);
  // The bark is left out once the catch is under way, so further sightings during it do not repeat
  // the sound.
  if (distance <= kCatchRange && !InCatch()) Instantiate("sound/soundDogAttack");
}

void DogGrandpa::GoDefault() {
  // Until the dog is within 2.5 units the destination is sent again on each call, so a changed
  // PositionGo takes effect at once.
  if (engine::Distance(position(), PositionGo) > kArrived) {
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) agent->SetDestination(PositionGo);
    return;
  }
  State = 1;
  if (VariblesGlobal::game2_PosGrandPA != 0) {
    TimerSearch = kWaitSeconds;
    SetSpeed(kRunSpeed);
  } else {
    // With no time left, the next StepWait picks a new target straight away, which keeps the dog
    // close behind Grandpa. On patrol it waits 5 seconds instead.
    TimerSearch = 0.0f;
  }
}

bool DogGrandpa::DarkDoorLocked() const {
  const engine::GameObject* door = doorKeyDark.Get();
  const Door* script = door ? door->GetComponent<Door>() : nullptr;
  // A missing door or a door without its script counts as locked, which keeps the dog to two guard
  // points and makes a catch restart the chapter.
  return script == nullptr || script->Lock;
}

void DogGrandpa::GeneratePosition() {
  SetAnimate("isWalking");
  if (VariblesGlobal::game2_PosGrandPA == 0) {
    if (GrandPA) PositionGo = GrandPA->transform().position();
    // While trailing, the held object has no influence, because the checks for it come after this
    // return.
    return;
  }
  // Locked draws from DogPos0 and DogPos1 only; unlocked draws from all four.
  const int points = DarkDoorLocked() ? 2 : 4;
  const std::array<engine::Vec3, 4> guard{DogPos0, DogPos1, DogPos2, DogPos3};
  PositionGo = guard[static_cast<size_t>(random().Range(0, points))];
  // Tested after the draw so that the held object wins, even for points the locked door would
  // exclude.
  if (VariblesGlobal::SelectObject == "canoePaddle") PositionGo = DogPos2;
  if (VariblesGlobal::SelectObject == "Wood") PositionGo = DogPos3;
}

void DogGrandpa::StepState() {
  switch (State) {
    case 0:
      SetAnimate("isWalking");
      GoDefault();
      break;
    case 1:
      StepWait();
      break;
    case kStunned:
      StepStunned();
      break;
    case kAttack:
      StepDogAttack();
      break;
    case kKnockedDown:
      StepDogKnockedDown();
      break;
    case kEating:
      StepEating();
      break;
    // A state without a case leaves the dog as it is for that frame.
    default:
      break;
  }
}

void DogGrandpa::StepWait() {
  SetAnimate("isIdle");
  TimerSearch -= deltaTime();
  if (TimerSearch > 0.0f) return;
  // The target must be chosen before state 0 starts walking to it.
  GeneratePosition();
  State = 0;
}

void DogGrandpa::StepEating() {
  TimerEat -= deltaTime();
  engine::GameObject* meat = gm_meat.Get();
  if (TimerEat > 0.0f) {
    // If the meat object is gone, the dog stays in this state until the timer runs out.
    if (!meat) return;
    const engine::Vec3 at = meat->transform().position();
    // Sent each frame, so the dog follows meat that is moved; the eating pose starts within 2
    // units.
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) agent->SetDestination(at);
    if (engine::Distance(position(), at) <= kEatReach) SetAnimate("isEat");
    return;
  }
  SetSpeed(kRunSpeed);
  // Puts the meat at its stored place. MeatTest runs later in the same frame and would begin
  // another meal if the meat still lay within 7 units.
  if (meat) meat->transform().SetPosition(VariblesGlobal::game2_meatCoor);
  State = 0;
}

void DogGrandpa::MeatTest() {
  engine::GameObject* meat = gm_meat.Get();
  if (!meat) return;
  const float m = engine::Distance(meat->transform().position(), position());
  if (m > kMeatRange) {
    // Taking the meat out of range cuts a meal short: StepEating finds no time left on its next
    // step and ends it.
    TimerEat = 0.0f;
    return;
  }
  // A catch is not interrupted, and a meal in progress does not get its 60 seconds renewed each
  // frame.
  if (InCatch() || State == kEating) return;
  SetSpeed(kMeatSpeed);
  TimerEat = kEatSeconds;
  State = kEating;
  // The hint appears only when the player is within 10 units to see it.
  if (engine::Distance(playerPosition(), position()) <= kHintRange) HintBox::Show(*this, VariblesGlobalText::Text51);
}

// ---- the catch ---------------------------------------------------------------------------

// The blood shows from the first bite; the player is knocked over by a fixed push.
void DogGrandpa::StepDogAttack() {
  // These lines run on each frame of the attack, not just the first, so the hidden player and the
  // blood hold until the strike.
  VariblesGlobal::PlayerHide = 1;
  VariblesGlobal::tCanvasBlood = 1;
  VariblesGlobal::BankaEnergyTime = 0.0f;
  TeleporteT(position());
  if (engine::GameObject* camera = CameraGrandMA.Get()) camera->SetActive(true);

  TimerAttack -= deltaTime();
  // For 1.5 seconds only the bite plays; the strike below runs once, as it moves State on.
  if (TimerAttack > 0.0f) {
    SetAnimate("isAttacking");
    return;
  }
  StrikePlayer();
  KnockKillCameraOver(kKickForce);
  // Refilled here so that the next catch gets its full bite time.
  TimerAttack = kAttackSeconds;
  State = kKnockedDown;
  StateAD = 0;
  PlayStrikeSounds();
  SetAnimate("isIdle");
}

void DogGrandpa::PlayStrikeSounds() { Instantiate("sound/deadman"); }

// While the dark-key door is locked the chapter starts again; after it the
// player is put back at the spawn point.
void DogGrandpa::StepDogKnockedDown() {
  // Everything below waits for the countdown and then runs once, because State leaves
  // kKnockedDown.
  if (!KnockedDownCountdown()) return;
  CountDeath();
  RestoreKillCamera();
  // Refilled for the next knockdown.
  TimerAttackOfftime = kKnockedDownSeconds;
  VariblesGlobal::tCanvasBlood = 0;
  State = 1;
  if (engine::GameObject* camera = CameraGrandMA.Get()) camera->SetActive(false);
  if (DarkDoorLocked()) {
    CreateUnderCanvas(*this, "UI/PanelLoad", "PanelLoad");
    world().LoadScene("game2");
    // The chapter is loading again, so the respawn below is skipped.
    return;
  }
  RespawnPlayer(world(), Player.Get());
  // The dog goes back to where it stood at Start while the player returns to the spawn point.
  TeleporteT(HumanMaPos);
}

ENGINE_REGISTER_COMPONENT(DogGrandpa, [](engine::Fields<DogGrandpa>& f) {
  f.Add("Player", &DogGrandpa::Player);
  f.Add("CameraGrandMA", &DogGrandpa::CameraGrandMA);
  f.Add("GrandPA", &DogGrandpa::GrandPA);
  f.Add("gm_meat", &DogGrandpa::gm_meat);
  f.Add("doorKeyDark", &DogGrandpa::doorKeyDark);
  f.Add("DogPos1", &DogGrandpa::DogPos1);
  f.Add("DogPos2", &DogGrandpa::DogPos2);
  f.Add("DogPos3", &DogGrandpa::DogPos3);
  f.Add("DogPos0", &DogGrandpa::DogPos0);
  f.Add("StepSound", &DogGrandpa::StepSound);
  f.Add("CameraGrandMApos", &DogGrandpa::CameraGrandMApos);
  f.Add("CameraGrandMArot", &DogGrandpa::CameraGrandMArot);
  f.Add("HumanMaPos", &DogGrandpa::HumanMaPos);
  f.Add("navMeshAgent", &DogGrandpa::navMeshAgent);
  f.Add("AnimT2", &DogGrandpa::AnimT2);
  f.Add("State", &DogGrandpa::State);
  f.Add("StateAD", &DogGrandpa::StateAD);
  f.Add("TimerSearch", &DogGrandpa::TimerSearch);
  f.Add("TimerDie", &DogGrandpa::TimerDie);
  f.Add("TimerZastryala", &DogGrandpa::TimerZastryala);
  f.Add("TimerAttack", &DogGrandpa::TimerAttack);
  f.Add("TimerAttackOfftime", &DogGrandpa::TimerAttackOfftime);
  f.Add("TimerSee", &DogGrandpa::TimerSee);
  f.Add("TimerEat", &DogGrandpa::TimerEat);
  f.Add("sceneName", &DogGrandpa::sceneName);
  f.Add("AngleSee", &DogGrandpa::AngleSee);
  f.NeedsObject("FPSController").NeedsObject("CameraDogPA").NeedsObject("GrandPA").NeedsObject("gm_meat")
      .NeedsObject("doorKeyDark").NeedsObject("SpawnPoint").NeedsObject("IcoSkullText").NeedsObject("Canvas");
  // Uses the same list as Start, so a renamed marker needs changing in one place.
  for (const char* marker : kGuardMarkers) f.NeedsObject(marker);
  f.NeedsTag("PlayerHead");
  f.NeedsResource("sound/soundDogAttack").NeedsResource("sound/deadman").NeedsResource("UI/infobox")
      .NeedsResource("UI/PanelLoad");
});

}  // namespace game
