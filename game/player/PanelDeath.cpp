/*
 * Start labels the menu button and hides it, Update brings it back once TimerLeft has run out, and
 * the registered MainMenu method leaves for the "main" scene.
 */
#include "game/player/PanelDeath.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Methods.h"
#include "engine/ui/Text.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

void PanelDeath::Start() {
  if (engine::GameObject* label = Find("TextMainMenu"))
    if (auto* text = label->GetComponent<engine::Text>()) text->SetText(VariblesGlobalText::Text31);
  bMainMenu = Find("MainMenu");
  if (bMainMenu) bMainMenu->SetActive(false);
}

void PanelDeath::Update() {
  TimerLeft -= deltaTime();
  // TimerLeft is not reset and keeps falling below zero, so the button is set active again on
  // every later frame.
  if (TimerLeft <= 0.0f && bMainMenu) bMainMenu->SetActive(true);
}

void PanelDeath::MainMenu() { world().LoadScene("main"); }

ENGINE_REGISTER_COMPONENT(PanelDeath, [](engine::Fields<PanelDeath>& f) {
  f.NeedsScene("main");
  f.Add("TimerLeft", &PanelDeath::TimerLeft);
  f.NeedsObject("TextMainMenu").NeedsObject("MainMenu");
});
ENGINE_REGISTER_METHOD(PanelDeath, MainMenu);

}  // namespace game
