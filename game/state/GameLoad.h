#pragma once
// The level script of a chapter scene ("game", "game2"). When the scene
// begins it puts the per-level part of the global record back, draws the code
// of the code lock, scatters the key items over their spawn points and sets
// the knock-down force for the chosen mode. Every frame after that it plays
// the chapter-2 dog's distant barking on a 50-second cycle.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class GameLoad : public engine::Behaviour {
 public:
  // The spawn points found for the item being placed.
  std::vector<engine::Ref<engine::GameObject>> respawns;
  int SelectSpawn = 0;
  std::string sceneName;  // the scene active when the level started
  int StateSoundDog = 0;
  float TimeAll = 0.0f;

  // A uniform integer in [min, max) from a newly made generator (a new one on
  // every call), seeded from the world's generator so seeded runs repeat.
  int RandomNumber(int min, int max) const;

  // One placement step: spawn-point tag and the object moved there.
  struct ItemPlacement {
    const char* spawnTag;
    const char* objectName;
  };
  static const std::vector<ItemPlacement>& ItemPlacements();

  // Knock-down force for a game mode.
  static float SpeedKickForMode(int gameMode);

  // The dog-voice cycle: barks after 15 s and 38 s of every 50 s in "game2".
  static constexpr float kFirstBark = 15.0f;
  static constexpr float kSecondBark = 38.0f;
  static constexpr float kCycle = 50.0f;

  void Start() override;
  void Update() override;

 private:
  static void ResetLevelRecord();
  void KeepSceneObjects();
  void RestartPlayerCamera();
  void DrawCode();
  void PlaceItem(const ItemPlacement& placement);
  void ApplyGameMode();
  void CreateBadge(const char* resource, const char* objectName);
  void DogVoiceCycle();
  void Bark();
  void ServeAdRequest();
};

}  // namespace game
