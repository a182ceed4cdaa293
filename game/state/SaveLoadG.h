#pragma once
// The save script. Keeps the look sensitivity, the story progress and the four
// achievements of VariblesGlobal in the save root "save.txt".
//
// When its object enters the scene it loads the save if there is one, and
// otherwise writes the current values as the first save. Saving and loading
// never fail loudly: an error leaves the file and the values as far as they got.

#include "engine/core/Behaviour.h"

namespace game {

class SaveLoadG : public engine::Behaviour {
 public:
  static constexpr const char* kSaveRoot = "save.txt";

  // Writes "Sensitivity", "Level" and "Achievement1" to "Achievement4" from
  // VariblesGlobal, keeping any other members of the file. Errors are ignored
  // (the file then stays as it was).
  static void SaveData();
  // Reads the six values into VariblesGlobal one by one, then saves them back.
  // At the first error it stops: the values read so far stay loaded, the
  // rest keep their values, and nothing is written.
  static void LoadData();

  void Start() override;
};

}  // namespace game
