#pragma once
// Hint volume near a wardrobe to hide in.

#include "game/world/HintVolume.h"

namespace game {

class HelpShkaff : public HintVolume {
 protected:
  const std::string& Message() const override;
};

}  // namespace game
