/*
 * Copies the current hint into the box's text widget once, in Awake, then counts TimeLeft down and
 * destroys the object. The hint therefore has to be in VariblesGlobal before the box wakes; a
 * later change does not reach it.
 */
#include "game/frontend/infoboxText.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/state/VariblesGlobal.h"

namespace game {

namespace {
constexpr std::string_view kTextWidget = "infoboxText";

// Searches depth first, the object itself before its children. A matching name without a Text is
// passed over, and the search goes on below it.
engine::GameObject* FindInTree(engine::GameObject& root, std::string_view name) {
  if (root.name() == name && root.GetComponent<engine::Text>()) return &root;
  for (engine::Transform* child : root.transform().children())
    if (engine::GameObject* found = FindInTree(child->gameObject(), name)) return found;
  return nullptr;
}
}  // namespace

// The box's own text widget first; a scene-wide widget of that name otherwise.
void infoboxText::Awake() {
  engine::GameObject* widget = FindInTree(gameObject(), kTextWidget);
  if (!widget) widget = Find(kTextWidget);
  engine::Text* text = widget ? widget->GetComponent<engine::Text>() : nullptr;
  if (!text) {
    engine::Log::Error("The hint box has no text widget named \"infoboxText\"; check UI/infobox");
    return;
  }
  text->SetText(VariblesGlobal::infoboxText);
}

void infoboxText::Update() {
  TimeLeft -= deltaTime();
  if (TimeLeft <= 0.0f) world().Destroy(&gameObject());
}

ENGINE_REGISTER_COMPONENT(infoboxText, [](engine::Fields<infoboxText>& f) {
  f.Add("TimeLeft", &infoboxText::TimeLeft);
});

}  // namespace game
