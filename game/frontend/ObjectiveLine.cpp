/*
 * Picks a phrase by scene name in Start, then drives the label's opacity from a timer in Update.
 * The timer stands still until the WaitFor object is gone.
 */
#include "game/frontend/ObjectiveLine.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/text/UiPhrases.h"

namespace game {

std::string ObjectiveLine::ObjectiveFor(const std::string& scene) {
  if (scene == "game") return "menu.objective1";
  return {};
}

void ObjectiveLine::Start() {
  auto* label = GetComponent<engine::Text>();
  const std::string key = ObjectiveFor(world().activeSceneName());
  active_ = label && !key.empty();
  if (label) {
    label->SetText(active_ ? std::string(text::Phrase(key)) : std::string());
    // Invisible from the start, so nothing shows during the wait.
    label->SetAlpha(0.0f);
  }
}

void ObjectiveLine::Update() {
  if (!active_) return;
  if (opening_) {
    // An empty WaitFor ends the wait at once; once ended, the object is not looked for again.
    opening_ = !WaitFor.empty() && Find(WaitFor);
    if (opening_) return;
  }
  t_ += deltaTime();
  const float shown = t_ - Delay;
  float alpha = 0.0f;
  if (shown > 0.0f) {
    const float fadeIn = std::clamp(shown / std::max(Fade, 1e-3f), 0.0f, 1.0f);
    // With Duration 6 and Fade 1.5 the line is full from 1.5 to 7.5 s and gone at 9; at 8.25 s
    // this gives 0.5. The 1e-3 floor avoids dividing by a zero Fade.
    const float fadeOut = std::clamp((Duration + 2.0f * Fade - shown) / std::max(Fade, 1e-3f), 0.0f, 1.0f);
    alpha = std::min(fadeIn, fadeOut);
  }
  if (auto* label = GetComponent<engine::Text>()) label->SetAlpha(alpha);
  if (shown > Duration + 2.0f * Fade) active_ = false;
}

ENGINE_REGISTER_COMPONENT(ObjectiveLine, [](engine::Fields<ObjectiveLine>& f) {
  f.Add("WaitFor", &ObjectiveLine::WaitFor);
  f.Add("Delay", &ObjectiveLine::Delay);
  f.Add("Duration", &ObjectiveLine::Duration);
  f.Add("Fade", &ObjectiveLine::Fade);
});

}  // namespace game
