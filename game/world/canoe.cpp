/*
 * Supplies the condition, the refusal text and the action of a tap; the action saves progress,
 * then puts up a loading panel and loads the ending scene.
 */
#include "game/world/canoe.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/state/HintBox.h"
#include "game/state/SaveLoadG.h"
#include "game/state/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/WorldActions.h"

namespace game {

bool canoe::Precondition() const { return HandHolds("canoePaddle"); }

std::string canoe::RefusalMessage() const { return VariblesGlobalText::Text46; }

void canoe::TakeObject() {
  VariblesGlobal::Achievement3 = 1;
  // Lifts level 0 or 1 to 2 and leaves 3 alone, so replaying the chapter takes no progress away.
  if (VariblesGlobal::Level <= 2) VariblesGlobal::Level = 2;
  SaveLoadG::SaveData();
  // game2WalkFinish destroys itself unless this is 1.
  VariblesGlobal::game2_Final = 0;
  CreateUnderCanvas(*this, "UI/PanelLoad", "PanelLoad");
  SoundComplete();
  world().LoadScene("final2");
}

void canoe::SoundComplete() { CreateSound(*this, "Sound/SoundComplete"); }

ENGINE_REGISTER_COMPONENT(canoe, [](engine::Fields<canoe>& f) {
  f.Add("Player", &canoe::Player);
  f.Add("clickTime", &canoe::clickTime);
  f.NeedsObject(Tappable::kPlayerName).NeedsObject("Canvas");
  f.NeedsResource(HintBox::kResource).NeedsResource("UI/PanelLoad").NeedsResource("Sound/SoundComplete");
});

}  // namespace game
