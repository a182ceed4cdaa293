#pragma once
// The safe door: needs the screwdriver in the hand for every opening and
// closing; it turns and slides 1.34 m along world x as it opens.

#include "game/world/DoorBase.h"

namespace game {

class DoorSafe : public DoorBase {
 public:
  std::string_view PromptKey() const override { return "safe"; }
  static constexpr float kSlide = 1.34f;

  float AngleY = 0.0f;

  void Start() override;
  void OpenClose() override;

 protected:
  bool Precondition() const override;
  std::string RefusalMessage() const override;
};

}  // namespace game
