#pragma once
// The continue button's script: starts chapter 1 again.

#include "engine/core/Behaviour.h"

namespace game {

class PanelLoad2 : public engine::Behaviour {
 public:
  // Loads the chapter-1 scene at once.
  void btnContinue();
};

}  // namespace game
