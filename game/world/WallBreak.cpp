#include "game/world/WallBreak.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/state/HintBox.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/WorldActions.h"

namespace game {

bool WallBreak::Precondition() const { return HandHolds("Molotok"); }

std::string WallBreak::RefusalMessage() const { return VariblesGlobalText::Text15; }

void WallBreak::TakeObject() {
  CreateSound(*this, "Sound/wallBreak");
  if (Player) AlertRidora(Player->transform().position());
  Instantiate("WallEmu", transform().position() + engine::Vec3{0.26f, 1.5f, 0.0f}, engine::Quat::Identity());
  world().Destroy(&gameObject());
}

ENGINE_REGISTER_COMPONENT(WallBreak, [](engine::Fields<WallBreak>& f) {
  f.Add("clickTime", &WallBreak::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
  f.NeedsObject("Canvas");
  f.NeedsResource(HintBox::kResource);
  f.NeedsResource("WallEmu");
  f.NeedsResource("Sound/wallBreak");
});

}  // namespace game
