/*
 * Ends chapter 2 when the player enters the volume: progress is updated and saved, then the ending
 * scene is loaded.
 */
#include "game/world/Game2FinishMost.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/state/SaveLoadG.h"
#include "game/state/VariblesGlobal.h"
#include "game/world/WorldActions.h"

namespace game {

void Game2FinishMost::Start() {
  Player = Find("FPSController");
  TriggerZone::Start();
}

void Game2FinishMost::OnTriggerEnter(engine::GameObject& other) {
  if (!IsPlayer(other)) return;
  VariblesGlobal::Achievement2 = 1;
  // Level is raised to 2 but never lowered; a player already at 3 stays there.
  if (VariblesGlobal::Level <= 2) VariblesGlobal::Level = 2;
  SaveLoadG::SaveData();
  // Game2Canoe reads this flag in its Start and removes itself when it isn't 0, so it is set
  // before the load.
  VariblesGlobal::game2_Final = 1;
  CreateUnderCanvas(*this, "UI/PanelLoad", "PanelLoad");
  CreateSound(*this, "Sound/SoundComplete");
  world().LoadScene("final2");
}

ENGINE_REGISTER_COMPONENT(Game2FinishMost, [](engine::Fields<Game2FinishMost>& f) {
  f.Add("Player", &Game2FinishMost::Player);
  f.NeedsObject("FPSController").NeedsObject("Canvas");
  f.NeedsResource("UI/PanelLoad").NeedsResource("Sound/SoundComplete");
});

}  // namespace game
