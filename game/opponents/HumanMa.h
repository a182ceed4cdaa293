#pragma once
// Ridora: wanders between the patrol points of her scene, walks to where she
// last saw the player or to a noise, searches there, and catches the player
// who comes within reach while she can see them.

#include <array>

#include "engine/core/Math.h"
#include "game/opponents/Opponent.h"

namespace game {

class HumanMa : public Opponent {
 public:
  // Where she is heading (patrol point, last sighting, noise); other scripts
  // write it to call her to a noise.
  static inline engine::Vec3 PositionGo{};
  // Her position at the end of the previous frame.
  static inline engine::Vec3 PositionOld{};

  static constexpr float kArrived = 2.0f;
  // The scene objects she patrols between, in "game" and in "game2".
  static constexpr std::array<const char*, 5> kPatrolGame{"table45", "ChairMainRoom", "pumpkin371", "kitchenFridge",
                                                          "sideTable_4"};
  static constexpr std::array<const char*, 4> kPatrolGame2{"campfireStones", "treeStump1", "Stairs758", "treeStump2"};
  static constexpr float kSearchSeconds = 5.0f;

  engine::Ref<engine::GameObject> CameraGrandMA;
  engine::Vec3 CameraGrandMApos{};
  engine::Vec3 CameraGrandMArot{};
  engine::Vec3 HumanMaPos{};

  HumanMa() { AngleSee = 130.0f; }

  void Start() override;

  // Heads for PositionGo, or starts searching once there.
  void GoDefault();
  // A new random patrol point of the scene.
  void GeneratePosition();

 protected:
  const OpponentTraits& traits() const override;
  KillCameraSlots killCamera() override { return {&CameraGrandMA, &CameraGrandMApos, &CameraGrandMArot, &HumanMaPos}; }
  void StepState() override;
  void OnStuck() override { GeneratePosition(); }
  void PlayStrikeSounds() override;
  // Her first patrol target again, as when the level starts.
  void StartRoundAgain() override;

 private:
  void ApplyGameMode();
  void TargetFirstPatrolPoint();
  void TargetObject(const char* name);
};

}  // namespace game
