#pragma once
// Developer overlay: the lowest and highest frame rate of the last two
// seconds, drawn in the top-left corner.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/Gui.h"
#include "engine/ui/RectTransform.h"

namespace game {

class FPS : public engine::Behaviour {
 public:
  engine::Rect fpsRect{};  // x, y from the top-left corner of the screen, in pixels
  float MinFPS = 9999.0f;
  float MaxFPS = 0.0f;
  engine::GuiStyle guiStyle;
  float timeLeft = 2.0f;

  // "FPS Min:60 Max:60"
  std::string Label() const;
  // One interface pass with a frame of `frameTime` seconds: updates the window
  // of values (no drawing).
  void Sample(float frameTime);

  void Start() override;
  void OnGUI() override;
};

}  // namespace game
