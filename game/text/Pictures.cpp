#include "game/text/Pictures.h"

#include "engine/core/Reflection.h"
#include "engine/render/TextMesh.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

const std::string* Pictures::TextFor(int number) {
  using T = VariblesGlobalText;
  switch (number) {
    case 1: return &T::NO_translate1;
    case 2: return &T::NO_translate2;
    case 3: return &T::Text19;
    case 4: return &T::Text36;
    case 5: return &T::Text47;
    case 6: return &T::Text48;
    case 7: return &T::Text52;
    default: return nullptr;
  }
}

// Runs at Start so that a text-table object of the same scene has filled the
// fields in its Awake first.
void Pictures::Start() {
  const std::string* text = TextFor(Number);
  if (!text) return;
  if (auto* label = GetComponent<engine::TextMesh>()) label->text = *text;
}

ENGINE_REGISTER_COMPONENT(Pictures, [](engine::Fields<Pictures>& f) { f.Add("Number", &Pictures::Number); });

}  // namespace game
