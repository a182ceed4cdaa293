#pragma once
// The save script. Keeps the look sensitivity, the story progress and the four
// achievements of VariblesGlobal in the save root "save.txt".
//
// When its object enters the scene it loads the save if there is one, and
// otherwise writes the current values as the first save. Saving and loading
// never fail loudly: an error leaves the file and the values as far as they got.
// The one exception is a damaged file (not a JSON object): it is kept beside
// the save under a name that says so, a new save is started from the current
// values, and the player is told once (kDamagedMessage in a hint box, shown by
// the next save script that runs a frame).

#include "engine/core/Behaviour.h"

namespace game {

class SaveLoadG : public engine::Behaviour {
 public:
  static constexpr const char* kSaveRoot = "save.txt";
  static constexpr const char* kDamagedMessage = "The save file was damaged; a copy was kept and a new one started";

  // Writes "Sensitivity", "Level" and "Achievement1" to "Achievement4" from
  // VariblesGlobal, keeping any other members of the file. Errors are ignored
  // (the file then stays as it was).
  static void SaveData();
  // Reads the six values into VariblesGlobal one by one, then saves them back.
  // At the first error it stops: the values read so far stay loaded, the
  // rest keep their values, and nothing is written.
  static void LoadData();

  // A damaged save was set aside and the player has not been told yet.
  static bool DamagedNoticePending();
  // Forgets a pending notice (process reset).
  static void ResetNotice();

  void Start() override;
  void Update() override;
};

}  // namespace game
