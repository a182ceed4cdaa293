#pragma once
// A short line naming the goal of the chapter ("Escape from the house"),
// shown in the player's language a moment after the chapter's opening is
// over (while an object named WaitFor is there, the line waits), then faded
// out. Scenes without an objective show nothing.

#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class ObjectiveLine : public engine::Behaviour {
 public:
  std::string WaitFor = "CanvasBlack";  // the opening's curtain
  float Delay = 1.0f;     // seconds after the opening
  float Duration = 6.0f;  // seconds fully shown
  float Fade = 1.5f;      // seconds fading in and out

  // The objective phrase of a scene ("" for none).
  static std::string ObjectiveFor(const std::string& scene);

  void Start() override;
  void Update() override;

 private:
  float t_ = 0.0f;
  bool active_ = false;
  bool opening_ = true;
};

}  // namespace game
