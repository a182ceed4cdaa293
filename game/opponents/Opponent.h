#pragma once
// What Ridora, Grandpa and the dog have in common: a navigation agent driven
// every frame by a pause hold, a sight test, a seen timer, one step of the
// opponent's own state machine and a stuck test; the stun by a stun-gun
// bullet; and the catch sequence played through the opponent's kill camera.
//
// Each opponent supplies its constants (OpponentTraits), its kill camera
// and its state machine; everything else is this one piece of code.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class NavMeshAgent;
}  // namespace engine

namespace game {

// The constants that tell one opponent from another.
struct OpponentTraits {
  int* seeFlag = nullptr;                      // the global "sees the player" flag
  engine::Vec3* positionGo = nullptr;          // the class-wide walk target
  engine::Vec3* positionOld = nullptr;         // the class-wide position of the last frame
  std::vector<std::string> animatorBools;      // cleared in this order by SetAnimate
  std::vector<std::string> footstepAnimations; // animations with audible footsteps
  std::string idleAnimation = "idle";          // shown while stuck in state 0
  std::vector<int> blindStates{2};             // states in which nothing is seen
  float closeRange = 7.0f;                     // seen at any angle within this distance
  float seenHoldSeconds = 1.0f;                // sight kept this long after the last sighting
  float stunSeconds = 120.0f;
  int badEndNumber = 0;                        // for the Hard-mode bad ending
};

class Opponent : public engine::Behaviour {
 public:
  // States shared by every opponent's machine.
  static constexpr int kStunned = 2;
  static constexpr int kAttack = 3;
  static constexpr int kKnockedDown = 4;

  static constexpr float kEyeHeight = 1.7f;     // above the opponent's position
  static constexpr float kChestHeight = 0.8f;   // above the player's position
  static constexpr float kSightRange = 50.0f;
  static constexpr float kCatchRange = 2.0f;
  static constexpr float kStuckMove = 0.01f;    // less than this a frame is standing still
  static constexpr float kStuckSeconds = 6.0f;
  static constexpr float kAttackSeconds = 1.0f;
  static constexpr float kKnockedDownSeconds = 4.0f;
  static constexpr float kAdvertAt = 1.0f;      // knock-down seconds left when the ad decision is taken

  engine::Ref<engine::GameObject> Player;
  engine::Ref<engine::AudioSource> StepSound;
  engine::Ref<engine::NavMeshAgent> navMeshAgent;
  std::string AnimT2;
  int State = 0;
  int StateAD = 0;
  float TimerSearch = 0.0f;
  float TimerDie = 0.0f;
  float TimerZastryala = 0.0f;
  float TimerAttack = kAttackSeconds;
  float TimerAttackOfftime = kKnockedDownSeconds;
  float TimerSee = 0.0f;
  std::string sceneName;
  float AngleSee = 130.0f;

  // Shows one animation: clears the opponent's animator bools, sets the named
  // one, and makes the footsteps audible only while walking. Nothing happens
  // when the animation is already the last one set.
  void SetAnimate(const std::string& AnimT);
  // Halts in place at the point: the agent stops, forgets its path, stands
  // there and has the point as its destination until it gets a new one.
  void TeleporteT(engine::Vec3 PosTeleport);

  // The player is in sight this frame (every condition of the sight test);
  // `distance` receives the distance to the player.
  bool SeesPlayer(float& distance);
  // What a sight ray from `from` along `direction` meets first (null: nothing).
  engine::GameObject* FirstInSight(engine::Vec3 from, engine::Vec3 direction);

  // Every frame: pause hold, sight test, seen timer, the opponent's own steps,
  // the pause freeze, stuck test.
  void Update() override;
  // A stun-gun bullet entering the trigger volume stuns (not during a catch).
  void OnTriggerEnter(engine::GameObject& other) override;

  // The shared advertisement counter: every second catch by any opponent
  // asks for an interstitial. True when this catch asked for one.
  static bool TakeAdvertDecision();
  // The player back at the scene's "SpawnPoint", controller switched off for the move.
  static void RespawnPlayer(engine::World& world, engine::GameObject* player);

 protected:
  // The kill camera and where it and the opponent go back after a catch.
  struct KillCameraSlots {
    engine::Ref<engine::GameObject>* camera;
    engine::Vec3* localPosition;
    engine::Vec3* localEuler;
    engine::Vec3* home;
  };

  virtual const OpponentTraits& traits() const = 0;
  virtual KillCameraSlots killCamera() = 0;
  // One step of the state machine.
  virtual void StepState() = 0;
  // Between the seen timer and the state step (Grandpa's alarm).
  virtual void BeforeStateStep() {}
  // Stood still in state 0 for longer than the stuck time.
  virtual void OnStuck() = 0;
  // The sounds of the strike (kick, death cry, the opponent's laugh).
  virtual void PlayStrikeSounds() = 0;
  // Called when the player is seen, before the shared effects (the dog speeds up).
  virtual void OnSighting(float /*distance*/) {}
  // Put back at the start after a catch: the round the opponent begins again.
  virtual void StartRoundAgain() {}

  // Start-up pieces: the scene, the footstep source, the player, the kill
  // camera (found by name, inactive or not) and the agent.
  void FindSceneObjects(const char* killCameraName);
  // Remembers the kill camera's local pose and switches it off.
  void StoreKillCamera();

  void PauseHold();
  // While the game is paused the opponent stays where it stands.
  void PauseFreeze();
  void SightTest();
  void SeenTimer();
  void StuckTest();

  // Ridora's and Grandpa's state 2: stand where hit, play the stun
  // animation, back to state 0 when the stun time is over.
  void StepStunned();
  // The catch sequence of Ridora and Grandpa: state 3, then state 4.
  void StepAttack();
  void StepKnockedDown();
  // Pieces of the catch that the dog orders its own way.
  bool KnockedDownCountdown();              // knock-down time and the ad decision; true when over
  void StrikePlayer();                      // empty hand, item let go
  void KnockKillCameraOver(float force);    // tilt and push the kill camera
  void CountDeath();                        // death counter and its HUD text
  void RestoreKillCamera();                 // kinematic again, back in place, off
  // Back at the start after a catch with the player forgotten: no sighting is
  // held and the place of the catch is no longer the target. (Walking back to
  // it found the player again at the spawn point whenever the catch was near
  // the spawn room and its door stood open: a catch every 25 s.)
  void PutBackAtStart();

  engine::Vec3 position() const;
  engine::Vec3 playerPosition() const;
  engine::Vec3& positionGo() const { return *traits().positionGo; }
  int& seeFlag() const { return *traits().seeFlag; }
  bool IsBlind() const;
  bool InCatch() const { return State == kAttack || State == kKnockedDown; }
};

}  // namespace game
