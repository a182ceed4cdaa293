#pragma once
// The invisible finish volume at the far end of the chapter-2 bridge: the
// player crossing into it has escaped over the bridge. Progress and the
// achievement are saved and the chapter-2 ending loads with the walk-away.

#include "engine/core/Object.h"
#include "game/opponents/TriggerZone.h"

namespace game {

class Game2FinishMost : public TriggerZone {
 public:
  engine::Ref<engine::GameObject> Player;

  void Start() override;
  void OnTriggerEnter(engine::GameObject& other) override;
};

}  // namespace game
