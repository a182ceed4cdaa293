/*
 * Drives an opponent through a fixed sequence each frame: the sight test writes the target, the
 * flag and possibly the attack state, the derived class then steps its state machine on those
 * values, and the stuck test compares the resulting position with the previous one. A catch runs
 * through states 3 and 4, about one second and then four, and ends with player, camera and
 * opponent put back. Target, flag and previous position are reached through pointers in the
 * traits, while the hide flag, death count and advert counter are globals shared by all opponents.
 */
#include "game/opponents/Opponent.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/opponents/AnimationSwitch.h"
#include "game/state/VariblesGlobal.h"

namespace game {

namespace {
// Below this length a direction cannot be normalized reliably.
constexpr float kZeroDirection = 1e-5f;
constexpr float kCameraTilt = 45.0f;
}  // namespace

// ---- small shared operations -----------------------------------------------------

void Opponent::SetAnimate(const std::string& AnimT) {
  auto* animator = gameObject().GetComponentInChildren<engine::Animator>(true);
  // When Show reports no change the footstep volume stays as it is too.
  if (!AnimationSwitch::Show(animator, AnimT2, traits().animatorBools, AnimT)) return;
  const auto& steps = traits().footstepAnimations;
  const bool walking = std::find(steps.begin(), steps.end(), AnimT) != steps.end();
  if (engine::AudioSource* step = StepSound.Get()) step->volume = walking ? 1.0f : 0.0f;
}

void Opponent::TeleporteT(engine::Vec3 PosTeleport) {
  if (engine::NavMeshAgent* agent = navMeshAgent.Get()) {
    agent->Stop();
    agent->ResetPath();
    agent->Warp(PosTeleport);
    // With the destination at the point itself the agent has nowhere to walk. Passing position()
    // therefore halts the opponent on the spot, which is how pause, stun and attack use it.
    agent->SetDestination(PosTeleport);
  }
  // Also moves an opponent that has no agent.
  transform().SetPosition(PosTeleport);
}

engine::Vec3 Opponent::position() const { return transform().position(); }

engine::Vec3 Opponent::playerPosition() const {
  engine::GameObject* player = Player.Get();
  // Without a player the opponent's own position is returned, so a target taken from it counts as
  // already reached.
  return player ? player->transform().position() : position();
}

bool Opponent::IsBlind() const {
  const auto& blind = traits().blindStates;
  return std::find(blind.begin(), blind.end(), State) != blind.end();
}

// ---- start-up ----------------------------------------------------------------------

void Opponent::FindSceneObjects(const char* killCameraName) {
  sceneName = world().activeSceneName();
  StepSound = GetComponent<engine::AudioSource>();
  Player = Find("FPSController");
  // The kill camera may be switched off in the content already.
  engine::GameObject* camera = Find(killCameraName);
  if (!camera) camera = world().FindIncludingInactive(killCameraName);
  *killCamera().camera = camera;
  // A missing agent is not reported; the users of this reference check it for null.
  navMeshAgent = GetComponent<engine::NavMeshAgent>();
  if (!Player) engine::Log::Warn(gameObject().name() + ": the scene has no \"FPSController\" to watch for");
  if (!camera) engine::Log::Warn(gameObject().name() + std::string(": no kill camera \"") + killCameraName + "\"");
}

// Must run while the camera is still in its resting pose, because RestoreKillCamera returns it to
// what is stored here after each catch.
void Opponent::StoreKillCamera() {
  KillCameraSlots slots = killCamera();
  engine::GameObject* camera = slots.camera->Get();
  if (!camera) return;
  *slots.localPosition = camera->transform().localPosition();
  *slots.localEuler = camera->transform().localEulerAngles();
  camera->SetActive(false);
}

// ---- every frame ----------------------------------------------------------------------

void Opponent::Update() {
  PauseHold();
  SightTest();
  SeenTimer();
  // Placed before the state step so that a target set by the hook is used in the same frame.
  BeforeStateStep();
  StepState();
  PauseFreeze();
  StuckTest();
}

void Opponent::PauseHold() {
  if (VariblesGlobal::PauseGame) TeleporteT(position());
}

// The state step may have handed the agent a destination again (the patrol
// and guard steps do so every frame); while paused the agent is halted once
// more, so it does not take a single step before the pause is lifted.
void Opponent::PauseFreeze() {
  if (!VariblesGlobal::PauseGame) return;
  TeleporteT(position());
  if (engine::NavMeshAgent* agent = navMeshAgent.Get()) agent->Stop();
}

bool Opponent::SeesPlayer(float& distance) {
  distance = 0.0f;
  engine::GameObject* player = Player.Get();
  // PlayerHide is set during any opponent's attack, so one catch blinds the others as well. In
  // these cases the distance stays 0.
  if (!player || VariblesGlobal::PlayerHide != 0 || IsBlind() || VariblesGlobal::GameMode < 1) return false;

  const engine::Vec3 me = position();
  const engine::Vec3 target = player->transform().position();
  distance = engine::Distance(me, target);
  if (distance > kSightRange) return false;

  // The target is lifted or lowered to the opponent's own height, so the angle is purely
  // horizontal and stairs do not affect it.
  const engine::Vec3 level{target.x, me.y, target.z};
  const float angle = engine::Angle(level - me, transform().forward());
  // With AngleSee 130 and closeRange 7, a player 140 degrees off the forward direction is missed
  // at 20 units but passes at 6. The ray below must still reach the player in both cases.
  if (!(angle < AngleSee || distance <= traits().closeRange)) return false;

  // The first thing the ray meets must be the player: walls and furniture hide them.
  const engine::Vec3 eye = me + engine::Vec3{0.0f, kEyeHeight, 0.0f};
  const engine::Vec3 chest = target + engine::Vec3{0.0f, kChestHeight, 0.0f};
  const engine::Vec3 towards = chest - eye;
  if (towards.Length() <= kZeroDirection) return false;
  engine::GameObject* first = FirstInSight(eye, towards.Normalized());
  return first && first->CompareTag("PlayerHead");
}

// The ray meets solid colliders and the bodies of the other opponents (their
// trigger volumes, tagged "Bot": one opponent hides the player from another);
// the other trigger volumes it passes through (a door's, a hint's) hide nothing.
engine::GameObject* Opponent::FirstInSight(engine::Vec3 from, engine::Vec3 direction) {
  constexpr int kMostVolumesPassed = 8;
  constexpr float kIntoVolume = 1e-3f;  // a cast from inside a volume does not meet it again
  // Nine casts at most: eight volumes can be passed, and if the ninth hit is one more of them the
  // result is null, so the player counts as hidden.
  for (int i = 0; i <= kMostVolumesPassed; ++i) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(world(), from, direction, hit, engine::kInfiniteDistance,
                                  engine::Layers::kDefaultCastMask, engine::QueryTriggers::Collide))
      return nullptr;
    if (!hit.collider->isTrigger || hit.gameObject->CompareTag("Bot")) return hit.gameObject;
    from = hit.point + direction * kIntoVolume;
  }
  return nullptr;
}

void Opponent::SightTest() {
  float distance = 0.0f;
  if (!SeesPlayer(distance)) return;
  // Runs before the flag is raised, so an override can still tell a new sighting from a continuing
  // one.
  OnSighting(distance);
  seeFlag() = 1;
  TimerSee = 0.0f;
  // Cuts a running search short in this frame's state step.
  TimerSearch = 0.0f;
  // The state step follows in the same frame, so the attack begins at once. The InCatch check
  // keeps a catch from starting over.
  if (distance <= kCatchRange && !InCatch()) State = kAttack;
  positionGo() = playerPosition();
}

void Opponent::SeenTimer() {
  if (seeFlag() != 1) return;
  TimerSee += deltaTime();
  if (TimerSee > traits().seenHoldSeconds) {
    seeFlag() = 0;
    // The target is refreshed once more as the hold runs out, so the opponent heads for where the
    // player is about a second after the last sighting, not where the player was last seen.
    positionGo() = playerPosition();
  }
}

void Opponent::StuckTest() {
  const engine::Vec3 now = position();
  engine::Vec3& old = *traits().positionOld;
  // The limit is per frame: at 60 frames a second 0.01 means about 0.6 units a second. Other
  // states reset the timer, so searching or lying stunned never counts as stuck.
  if (engine::Distance(old, now) < kStuckMove && State == 0) {
    SetAnimate(traits().idleAnimation);
    TimerZastryala += deltaTime();
    if (TimerZastryala > kStuckSeconds) {
      TimerZastryala = 0.0f;
      OnStuck();
    }
  } else {
    TimerZastryala = 0.0f;
  }
  old = now;
}

void Opponent::OnTriggerEnter(engine::GameObject& other) {
  // A further bullet during a stun starts the full stun time again.
  if (!other.CompareTag("bullet") || InCatch()) return;
  TimerDie = traits().stunSeconds;
  State = kStunned;
}

void Opponent::StepStunned() {
  TeleporteT(position());
  SetAnimate("die");
  TimerDie -= deltaTime();
  if (TimerDie <= 0.0f) State = 0;
}

// ---- the catch ---------------------------------------------------------------------------

void Opponent::StepAttack() {
  // Repeated each frame until TimerAttack runs out. The hide flag makes the sight test fail until
  // CountDeath clears it.
  VariblesGlobal::PlayerHide = 1;
  VariblesGlobal::BankaEnergyTime = 0.0f;
  TeleporteT(position());
  if (engine::GameObject* camera = killCamera().camera->Get()) camera->SetActive(true);
  SetAnimate("attack");

  TimerAttack -= deltaTime();
  if (TimerAttack > 0.0f) return;

  StrikePlayer();
  VariblesGlobal::tCanvasBlood = 1;
  // Set back here so the next catch has its full wind-up again.
  TimerAttack = kAttackSeconds;
  KnockKillCameraOver(VariblesGlobal::SpeedKick);
  State = kKnockedDown;
  // Allows one new advert decision for this knock-down.
  StateAD = 0;
  PlayStrikeSounds();
}

bool Opponent::KnockedDownCountdown() {
  TimerAttackOfftime -= deltaTime();
  // Counting from 4, the decision falls about three seconds in, and StateAD limits it to one. A
  // long frame that passes both limits still takes it before reporting the end.
  if (TimerAttackOfftime <= kAdvertAt && StateAD == 0) {
    StateAD = 1;
    TakeAdvertDecision();
  }
  return TimerAttackOfftime <= 0.0f;
}

void Opponent::StepKnockedDown() {
  if (!KnockedDownCountdown()) return;

  CountDeath();
  // The body is stopped and the pose restored before the camera is switched off below.
  RestoreKillCamera();
  TimerAttackOfftime = kKnockedDownSeconds;
  VariblesGlobal::tCanvasBlood = 0;
  State = 0;
  if (engine::GameObject* camera = killCamera().camera->Get()) camera->SetActive(false);
  RespawnPlayer(world(), Player.Get());
  // CountDeath has made the player visible again, so both must be moved apart before the next
  // frame's sight test.
  PutBackAtStart();
  // In mode 2 a single catch ends the game.
  if (VariblesGlobal::GameMode == 2) {
    VariblesGlobal::BadEndNumber = traits().badEndNumber;
    world().LoadScene("badend");
  }
}

void Opponent::StrikePlayer() {
  VariblesGlobal::SelectObject.clear();
  VariblesGlobal::ActionDropDown = 1;
}

void Opponent::KnockKillCameraOver(float force) {
  engine::GameObject* camera = killCamera().camera->Get();
  if (!camera) return;
  engine::Transform& t = camera->transform();
  const engine::Vec3 e = t.eulerAngles();
  t.SetEulerAngles({e.x, e.y, e.z - kCameraTilt});
  if (auto* body = camera->GetComponent<engine::Rigidbody>()) {
    // A kinematic body ignores forces, so this has to come before the push. The push follows the
    // camera's right axis as it points after the tilt.
    body->isKinematic = false;
    body->AddForce(t.right() * force);
  }
}

void Opponent::CountDeath() {
  VariblesGlobal::Death += 1;
  VariblesGlobal::tCanvasUpDown = 0;
  VariblesGlobal::PlayerHide = 0;
  if (engine::GameObject* skull = Find("IcoSkullText"))
    if (auto* text = skull->GetComponent<engine::Text>()) text->text = std::to_string(VariblesGlobal::Death);
}

void Opponent::RestoreKillCamera() {
  KillCameraSlots slots = killCamera();
  engine::GameObject* camera = slots.camera->Get();
  if (!camera) return;
  if (auto* body = camera->GetComponent<engine::Rigidbody>()) {
    body->isKinematic = true;
    body->SetVelocity({});
    body->SetAngularVelocity({});
  }
  camera->transform().SetLocalEulerAngles(*slots.localEuler);
  camera->transform().SetLocalPosition(*slots.localPosition);
}

void Opponent::PutBackAtStart() {
  TeleporteT(*killCamera().home);
  // With the flag down SeenTimer returns early; otherwise it would soon aim the opponent at the
  // respawned player.
  seeFlag() = 0;
  TimerSee = 0.0f;
  TimerSearch = 0.0f;
  // Comes last because TeleporteT has made home the agent's destination, and the new round may
  // choose another target.
  StartRoundAgain();
}

bool Opponent::TakeAdvertDecision() {
  // The counter flips between 0 and 1: from 0 the first catch asks, the second does not, the third
  // asks again.
  if (VariblesGlobal::ADcounter == 0) {
    VariblesGlobal::ADcounter = 1;
    VariblesGlobal::ShowADinter = true;
    return true;
  }
  VariblesGlobal::ADcounter = 0;
  return false;
}

void Opponent::RespawnPlayer(engine::World& world, engine::GameObject* player) {
  if (!player) return;
  engine::GameObject* spawn = world.Find("SpawnPoint");
  if (!spawn) {
    engine::Log::Warn("The player cannot be put back: the scene has no \"SpawnPoint\"");
    return;
  }
  auto* controller = player->GetComponent<engine::CharacterController>();
  // Off only around the position write. A missing spawn point returns earlier, so the controller
  // is not left disabled.
  if (controller) controller->SetEnabled(false);
  player->transform().SetPosition(spawn->transform().position());
  if (controller) controller->SetEnabled(true);
}

}  // namespace game
