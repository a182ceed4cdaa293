#pragma once
// Hint volume near the hole in the floor.

#include "game/world/HintVolume.h"

namespace game {

class HelpDiraPol : public HintVolume {
 protected:
  const std::string& Message() const override;
};

}  // namespace game
