#pragma once
// The achievements panel of the main menu: four titles, and a check mark for
// each achievement earned (the others' marks are removed).

#include "engine/core/Behaviour.h"

namespace game {

class PanelAchievements : public engine::Behaviour {
 public:
  void Start() override;
};

}  // namespace game
