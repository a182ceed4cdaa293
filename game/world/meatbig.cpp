/*
 * Cuts meat by moving the one existing small piece, so repeated cuts create no new objects. A tap
 * without the knife gets the refusal text.
 */
#include "game/world/meatbig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/state/HintBox.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/WorldActions.h"

namespace game {

bool meatbig::Precondition() const { return HandHolds("Knife"); }

std::string meatbig::RefusalMessage() const { return VariblesGlobalText::Text49; }

void meatbig::TakeObject() {
  CreateSound(*this, "Sound/SoundPut");
  engine::GameObject* piece = Find("gm_meat");
  if (!piece) return;
  // A second cut brings the same piece back here from wherever it is.
  piece->transform().SetPosition(transform().position() - engine::Vec3{0.0f, 1.0f, 0.0f});
}

ENGINE_REGISTER_COMPONENT(meatbig, [](engine::Fields<meatbig>& f) {
  f.Add("clickTime", &meatbig::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
  f.NeedsObject("Canvas");
  f.NeedsResource(HintBox::kResource);
  f.NeedsObject("gm_meat");
  f.NeedsResource("Sound/SoundPut");
});

}  // namespace game
