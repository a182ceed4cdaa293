/*
 * Guards a fixed post: in state 0 he stands there or walks to PositionGo, in state 1 he searches
 * for five seconds and then takes the post as his target again. Two class-wide statics link him to
 * other code: CameraPosition tells whether he is home, State2 takes a request to come. A request
 * becomes a target between the sight test and the state step, so in state 0 he sets out in the
 * same frame.
 */
#include "game/opponents/HumanPa.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/opponents/AnimationSwitch.h"
#include "game/state/VariblesGlobal.h"

namespace game {

namespace {
[[maybe_unused]] const bool kResetRegistered = engine::ProcessState::RegisterReset("HumanPa", [] {
  HumanPa::PositionGo = {};
  HumanPa::PositionOld = {};
  HumanPa::CameraPosition = true;
  HumanPa::State2 = 0;
});
}  // namespace

const OpponentTraits& HumanPa::traits() const {
  static const OpponentTraits kTraits = [] {
    OpponentTraits t;
    t.seeFlag = &VariblesGlobal::PaSee;
    t.positionGo = &HumanPa::PositionGo;
    t.positionOld = &HumanPa::PositionOld;
    t.animatorBools = AnimationSwitch::HumanBools();
    t.footstepAnimations = {"walk"};
    t.stunSeconds = 200.0f;
    t.badEndNumber = 1;
    return t;
  }();
  return kTraits;
}

void HumanPa::Start() {
  FindSceneObjects("CameraGrandPA");
  engine::GameObject* post = Find("PosGrandPA");
  if (post) {
    // The one position serves as first target, as post and as the home slot used after a catch.
    PositionGo = DefaultPosition = HumanPAPos = post->transform().position();
  } else {
    engine::Log::Warn(gameObject().name() + ": no \"PosGrandPA\" marker; his post is where he stands");
    PositionGo = DefaultPosition = HumanPAPos = position();
  }
  SetAnimate("idle");
  StoreKillCamera();
  // The marker can go because only its coordinates were kept.
  if (post) Destroy(post);
  ApplyGameMode();
}

void HumanPa::ApplyGameMode() {
  engine::NavMeshAgent* agent = navMeshAgent.Get();
  if (VariblesGlobal::GameMode == 3) {
    AngleSee = 100.0f;
    if (agent) agent->speed = 2.0f;
  } else if (VariblesGlobal::GameMode == 2) {
    // At 180 nearly every direction passes the angle test, which leaves range and line of sight to
    // decide.
    AngleSee = 180.0f;
    if (agent) agent->speed = 3.8f;
  }
}

void HumanPa::GoDefault() {
  if (engine::Distance(position(), PositionGo) > kArrived) {
    SetAnimate("walk");
  } else if (CameraPosition) {
    // While he is home, a target within two units of him is dropped for the post, so an alarm that
    // close does not move him.
    PositionGo = DefaultPosition;
  } else {
    State = 1;
    TimerSearch = kSearchSeconds;
  }
  // Sent on arrival too, so the agent still closes the remaining distance while he searches.
  if (engine::NavMeshAgent* agent = navMeshAgent.Get()) agent->SetDestination(PositionGo);
}

void HumanPa::BeforeStateStep() {
  // Only the value 1 counts. It is cleared in whatever state he is, so each request is taken once.
  if (State2 != 1) return;
  State2 = 0;
  PositionGo = playerPosition();
}

void HumanPa::StepGuard() {
  // CameraPosition must be settled before GoDefault reads it. At 1.5 units from the post he has
  // arrived (limit 2) but is not home (limit 1), so he searches there while the agent brings him
  // closer.
  if (engine::Distance(position(), DefaultPosition) <= kAtPost) {
    CameraPosition = true;
    SetAnimate("idle");
  } else {
    CameraPosition = false;
  }
  GoDefault();
}

void HumanPa::StepState() {
  switch (State) {
    case 0:
      StepGuard();
      break;
    case 1:
      SetAnimate("search");
      TimerSearch -= deltaTime();
      if (TimerSearch <= 0.0f) {
        State = 0;
        // A target written during the search is replaced by the post here.
        PositionGo = DefaultPosition;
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

void HumanPa::PlayStrikeSounds() {
  Instantiate("sound/kickSound");
  Instantiate("sound/deadman");
  // Draws 0 and 1 each pick a laugh; 2 and 3 add none.
  const int laugh = random().Range(0, 4);
  if (laugh == 0) Instantiate("soundHuman/SoundGrandpaLaught1");
  else if (laugh == 1) Instantiate("soundHuman/SoundGrannyLaught1");
}

ENGINE_REGISTER_COMPONENT(HumanPa, [](engine::Fields<HumanPa>& f) {
  f.Add("Player", &HumanPa::Player);
  f.Add("CameraGrandPA", &HumanPa::CameraGrandPA);
  f.Add("StepSound", &HumanPa::StepSound);
  f.Add("CameraGrandPApos", &HumanPa::CameraGrandPApos);
  f.Add("CameraGrandPArot", &HumanPa::CameraGrandPArot);
  f.Add("HumanPAPos", &HumanPa::HumanPAPos);
  f.Add("navMeshAgent", &HumanPa::navMeshAgent);
  f.Add("DefaultPosition", &HumanPa::DefaultPosition);
  f.Add("AnimT2", &HumanPa::AnimT2);
  f.Add("State", &HumanPa::State);
  f.Add("StateAD", &HumanPa::StateAD);
  f.Add("TimerSearch", &HumanPa::TimerSearch);
  f.Add("TimerDie", &HumanPa::TimerDie);
  f.Add("TimerZastryala", &HumanPa::TimerZastryala);
  f.Add("TimerAttack", &HumanPa::TimerAttack);
  f.Add("TimerAttackOfftime", &HumanPa::TimerAttackOfftime);
  f.Add("TimerSee", &HumanPa::TimerSee);
  f.Add("sceneName", &HumanPa::sceneName);
  f.Add("AngleSee", &HumanPa::AngleSee);
  f.NeedsObject("FPSController").NeedsObject("CameraGrandPA").NeedsObject("PosGrandPA").NeedsObject("SpawnPoint")
      .NeedsObject("IcoSkullText");
  f.NeedsTag("PlayerHead");
  f.NeedsResource("sound/kickSound").NeedsResource("sound/deadman").NeedsResource("soundHuman/SoundGrandpaLaught1")
      .NeedsResource("soundHuman/SoundGrannyLaught1");
});

}  // namespace game
