#pragma once
// Grandpa: keeps to his post and leaves it only to chase the player he sees
// or to answer an alarm of a watched zone (which can call him only while he
// is at his post); after a search he walks back home.

#include "engine/core/Math.h"
#include "game/opponents/Opponent.h"

namespace game {

class HumanPa : public Opponent {
 public:
  static inline engine::Vec3 PositionGo{};
  static inline engine::Vec3 PositionOld{};
  // He is at his post; the alarm zones act only while it is true.
  static inline bool CameraPosition = true;
  // Alarm request: 1 asks him to come to where the player is.
  static inline int State2 = 0;

  static constexpr float kArrived = 2.0f;
  static constexpr float kAtPost = 1.0f;
  static constexpr float kSearchSeconds = 5.0f;

  engine::Ref<engine::GameObject> CameraGrandPA;
  engine::Vec3 CameraGrandPApos{};
  engine::Vec3 CameraGrandPArot{};
  engine::Vec3 HumanPAPos{};
  engine::Vec3 DefaultPosition{};

  HumanPa() { AngleSee = 150.0f; }

  void Start() override;

  // Walks towards PositionGo; at home he stays there, elsewhere he searches.
  void GoDefault();

 protected:
  const OpponentTraits& traits() const override;
  KillCameraSlots killCamera() override { return {&CameraGrandPA, &CameraGrandPApos, &CameraGrandPArot, &HumanPAPos}; }
  void BeforeStateStep() override;
  void StepState() override;
  void OnStuck() override { PositionGo = DefaultPosition; }
  void PlayStrikeSounds() override;
  // Back to guarding his post.
  void StartRoundAgain() override { PositionGo = DefaultPosition; }

 private:
  void ApplyGameMode();
  void StepGuard();
};

}  // namespace game
