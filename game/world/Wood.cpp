#include "game/world/Wood.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/state/HintBox.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/WorldActions.h"

namespace game {

void Wood::Start() {
  Tappable::Start();
  gm_wood = FindAndHide(*this, "gm_wood");
}

bool Wood::Precondition() const { return HandHolds("Saw"); }

std::string Wood::RefusalMessage() const { return VariblesGlobalText::Text8; }

void Wood::TakeObject() {
  if (gm_wood) gm_wood->SetActive(true);
  DestroyImmediate(&gameObject());
}

ENGINE_REGISTER_COMPONENT(Wood, [](engine::Fields<Wood>& f) {
  f.Add("clickTime", &Wood::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
  f.NeedsObject("gm_wood");
  f.NeedsObject("Canvas");
  f.NeedsResource(HintBox::kResource);
});

}  // namespace game
