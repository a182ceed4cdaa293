#pragma once
// Hint volume near the broken car.

#include "game/world/HintVolume.h"

namespace game {

class HelpCar : public HintVolume {
 protected:
  const std::string& Message() const override;
};

}  // namespace game
