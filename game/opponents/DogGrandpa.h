#pragma once
// Grandpa's dog in chapter 2. It trails Grandpa until the level's trigger
// sends it to its guard points (two more of them once the dark-key door is
// unlocked; a fixed one while the player carries the paddle or the board).
// It senses all round, runs once it has seen the player, stops to eat meat
// lying near it, recovers from a stun in seconds, and its catch either puts
// the player back at the spawn point or, while the dark-key door is still
// locked, starts the chapter again.

#include "engine/core/Math.h"
#include "game/opponents/Opponent.h"

namespace game {

class DogGrandpa : public Opponent {
 public:
  static inline engine::Vec3 PositionGo{};
  static inline engine::Vec3 PositionOld{};

  static constexpr int kEating = 5;
  static constexpr float kArrived = 2.5f;
  static constexpr float kStartSpeed = 3.6f;
  static constexpr float kRunSpeed = 9.0f;
  static constexpr float kMeatSpeed = 3.0f;
  static constexpr float kWaitSeconds = 5.0f;
  static constexpr float kMeatRange = 7.0f;
  static constexpr float kEatSeconds = 60.0f;
  static constexpr float kEatReach = 2.0f;
  static constexpr float kHintRange = 10.0f;
  static constexpr float kAttackSeconds = 1.5f;
  static constexpr float kKickForce = 40.0f;

  engine::Ref<engine::GameObject> CameraGrandMA;  // the dog's kill camera "CameraDogPA"
  engine::Ref<engine::GameObject> GrandPA;
  engine::Ref<engine::GameObject> gm_meat;
  engine::Ref<engine::GameObject> doorKeyDark;
  engine::Vec3 DogPos1{};
  engine::Vec3 DogPos2{};
  engine::Vec3 DogPos3{};
  engine::Vec3 DogPos0{};
  engine::Vec3 CameraGrandMApos{};
  engine::Vec3 CameraGrandMArot{};
  engine::Vec3 HumanMaPos{};
  float TimerEat = 0.0f;

  DogGrandpa() {
    AngleSee = 210.0f;
    TimerAttack = kAttackSeconds;
  }

  void Start() override;
  // The shared frame, then the meat test.
  void Update() override;

  // Heads for PositionGo; once there it waits (on patrol) or re-targets at once (trailing).
  void GoDefault();
  // The next target: Grandpa while trailing, else a guard point; the paddle
  // or the board in the player's hand overrides it.
  void GeneratePosition();
  // The dark-key door is still locked (true when the scene has none).
  bool DarkDoorLocked() const;

 protected:
  const OpponentTraits& traits() const override;
  KillCameraSlots killCamera() override { return {&CameraGrandMA, &CameraGrandMApos, &CameraGrandMArot, &HumanMaPos}; }
  void StepState() override;
  void OnStuck() override { GeneratePosition(); }
  void PlayStrikeSounds() override;
  void OnSighting(float distance) override;

 private:
  void TakeGuardPoints();
  void ApplyGameMode();
  void SetSpeed(float speed);
  void StepWait();
  void StepDogAttack();
  void StepDogKnockedDown();
  void StepEating();
  void MeatTest();
};

}  // namespace game
