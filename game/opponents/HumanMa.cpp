/*
 * Runs a patrol between named scene objects as a two-step cycle: state 0 walks to PositionGo,
 * state 1 searches for five seconds and then draws the next point. The base class calls StepState
 * each frame after its sight test, which may already have overwritten PositionGo or switched the
 * state to a catch. Start has to look up the scene objects first, since the steps after it use the
 * scene name, agent and camera found there.
 */
#include "game/opponents/HumanMa.h"

#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/opponents/AnimationSwitch.h"
#include "game/state/VariblesGlobal.h"

namespace game {

namespace {

[[maybe_unused]] const bool kResetRegistered = engine::ProcessState::RegisterReset("HumanMa", [] {
  HumanMa::PositionGo = {};
  HumanMa::PositionOld = {};
});

}  // namespace

const OpponentTraits& HumanMa::traits() const {
  // Built once, on the first call. The pointers lead to class-wide statics, so two components of
  // this class would share one target and one previous position.
  static const OpponentTraits kTraits = [] {
    OpponentTraits t;
    t.seeFlag = &VariblesGlobal::MaSee;
    t.positionGo = &HumanMa::PositionGo;
    t.positionOld = &HumanMa::PositionOld;
    t.animatorBools = AnimationSwitch::HumanBools();
    t.footstepAnimations = {"walk"};
    t.stunSeconds = 120.0f;
    t.badEndNumber = 0;
    return t;
  }();
  return kTraits;
}

void HumanMa::Start() {
  FindSceneObjects("CameraGrandMA");
  TargetFirstPatrolPoint();
  // Fills the home slot of killCamera(), to which PutBackAtStart teleports her after a catch.
  HumanMaPos = position();
  SetAnimate("walk");
  StoreKillCamera();
  ApplyGameMode();
}

// Modes other than 2 and 3 keep the angle and speed already set. AngleSee counts to either side of
// the forward direction, so 90 covers the half-plane ahead of her.
void HumanMa::ApplyGameMode() {
  engine::NavMeshAgent* agent = navMeshAgent.Get();
  if (VariblesGlobal::GameMode == 3) {
    AngleSee = 90.0f;
    if (agent) agent->speed = 1.8f;
  } else if (VariblesGlobal::GameMode == 2) {
    AngleSee = 160.0f;
    if (agent) agent->speed = 3.5f;
  }
}

void HumanMa::TargetFirstPatrolPoint() {
  if (sceneName == "game") TargetObject("table45");
  else if (sceneName == "game2") TargetObject("Stairs758");
}

void HumanMa::StartRoundAgain() { TargetFirstPatrolPoint(); }

void HumanMa::TargetObject(const char* name) {
  // A name that is not found leaves PositionGo as it was.
  if (engine::GameObject* point = Find(name)) PositionGo = point->transform().position();
}

void HumanMa::GoDefault() {
  if (engine::Distance(position(), PositionGo) > kArrived) {
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) agent->SetDestination(PositionGo);
    return;
  }
  State = 1;
  TimerSearch = kSearchSeconds;
}

void HumanMa::GeneratePosition() {
  SetAnimate("walk");
  if (sceneName == "game") {
    // The index relies on Range leaving out its upper bound: five names give 0 to 4. The point she
    // stands at can be drawn again and leads straight to another search.
    TargetObject(kPatrolGame[static_cast<size_t>(random().Range(0, static_cast<int>(kPatrolGame.size())))]);
  } else if (sceneName == "game2") {
    TargetObject(kPatrolGame2[static_cast<size_t>(random().Range(0, static_cast<int>(kPatrolGame2.size())))]);
  }
}

void HumanMa::StepState() {
  switch (State) {
    case 0:
      SetAnimate("walk");
      GoDefault();
      break;
    case 1:
      SetAnimate("search");
      TimerSearch -= deltaTime();
      // A sighting zeroes TimerSearch, so the search ends in that same frame; the point drawn here
      // then holds until the sight test or the seen timer writes the target again.
      if (TimerSearch <= 0.0f) {
        GeneratePosition();
        State = 0;
      }
      break;
    case kStunned:
      StepStunned();
      break;
    case kAttack:
      StepAttack();
      break;
    case kKnockedDown:
      StepKnockedDown();
      break;
    default:
      break;
  }
}

void HumanMa::PlayStrikeSounds() {
  Instantiate("sound/kickSound");
  Instantiate("sound/deadman");
  // One draw in three adds the laugh.
  if (random().Range(0, 3) == 0) Instantiate("soundHuman/SoundGrannyLaught2");
}

ENGINE_REGISTER_COMPONENT(HumanMa, [](engine::Fields<HumanMa>& f) {
  f.Add("Player", &HumanMa::Player);
  f.Add("CameraGrandMA", &HumanMa::CameraGrandMA);
  f.Add("StepSound", &HumanMa::StepSound);
  f.Add("CameraGrandMApos", &HumanMa::CameraGrandMApos);
  f.Add("CameraGrandMArot", &HumanMa::CameraGrandMArot);
  f.Add("HumanMaPos", &HumanMa::HumanMaPos);
  f.Add("navMeshAgent", &HumanMa::navMeshAgent);
  f.Add("AnimT2", &HumanMa::AnimT2);
  f.Add("State", &HumanMa::State);
  f.Add("StateAD", &HumanMa::StateAD);
  f.Add("TimerSearch", &HumanMa::TimerSearch);
  f.Add("TimerDie", &HumanMa::TimerDie);
  f.Add("TimerZastryala", &HumanMa::TimerZastryala);
  f.Add("TimerAttack", &HumanMa::TimerAttack);
  f.Add("TimerAttackOfftime", &HumanMa::TimerAttackOfftime);
  f.Add("TimerSee", &HumanMa::TimerSee);
  f.Add("sceneName", &HumanMa::sceneName);
  f.Add("AngleSee", &HumanMa::AngleSee);
  f.NeedsObject("FPSController").NeedsObject("CameraGrandMA").NeedsObject("SpawnPoint").NeedsObject("IcoSkullText");
  f.NeedsTag("PlayerHead");
  f.NeedsResource("sound/kickSound").NeedsResource("sound/deadman").NeedsResource("soundHuman/SoundGrannyLaught2");
});

}  // namespace game
