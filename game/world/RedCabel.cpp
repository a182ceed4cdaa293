#include "game/world/RedCabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/state/VariblesGlobal.h"
#include "game/world/WorldActions.h"

namespace game {

void RedCabel::Start() {
  Tappable::Start();
  sceneName = world().activeSceneName();
  if (sceneName == "game2") {
    CodeDoorGreen = FindAndHide(*this, "CodeDoorGreen");
  }
}

bool RedCabel::Precondition() const { return HandHolds("Kusachki"); }

void RedCabel::TakeObject() {
  if (sceneName == "game") VariblesGlobal::Camera01 = 1;
  if (sceneName == "game2") {
    VariblesGlobal::game2_OpenDoor = 1;
    CreateSound(*this, "sound/SoundElectricalReset");
    if (CodeDoorGreen) CodeDoorGreen->SetActive(true);
  }
  world().Destroy(&gameObject());
}

ENGINE_REGISTER_COMPONENT(RedCabel, [](engine::Fields<RedCabel>& f) {
  f.Add("sceneName", &RedCabel::sceneName);
  f.Add("clickTime", &RedCabel::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
  f.NeedsResource("sound/SoundElectricalReset");
});

}  // namespace game
