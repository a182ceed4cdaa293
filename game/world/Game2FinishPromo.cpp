/*
 * Runs the ending screen on two countdowns that start together. State moves from 0 to 1 to 2 as
 * the panels appear, and the music fades while it is 1. The buttons work apart from that sequence.
 */
#include "game/world/Game2FinishPromo.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Methods.h"
#include "engine/ui/Text.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/StoreLink.h"
#include "game/world/WorldActions.h"

namespace game {

namespace {
void SetWidgetText(const engine::Behaviour& from, const char* name, const std::string& text) {
  // A missing object or one without a text component is skipped, so the other texts are still set.
  engine::GameObject* o = from.Find(name);
  if (auto* widget = o ? o->GetComponent<engine::Text>() : nullptr) widget->SetText(text);
}
}  // namespace

void Game2FinishPromo::Start() {
  SetWidgetText(*this, "TextRate", VariblesGlobalText::Text30);
  SetWidgetText(*this, "TextMain", VariblesGlobalText::Text31);
  SetWidgetText(*this, "FinishText", VariblesGlobalText::Text29);
  State = 0;
  // Both panels are hidden here, so the scene may be authored with them showing.
  if (Panel1) Panel1->SetActive(false);
  if (Panel2) Panel2->SetActive(false);
}

void Game2FinishPromo::Update() {
  float dt = deltaTime();
  Timer1 -= dt;
  // The timer keeps falling below zero; the State test is what makes the panel appear just once.
  if (Timer1 < 0.0f && State == 0) {
    State = 1;
    if (Panel1) Panel1->SetActive(true);
  }
  if (State == 1) FadeMusic(dt);
  Timer2 -= dt;
  // Both timers run from the start, so with 18 and 28 s the second panel follows 10 s after the
  // first. Requiring State 1 keeps the order even if the authored times are swapped.
  if (Timer2 < 0.0f && State == 1) {
    State = 2;
    if (Panel2) Panel2->SetActive(true);
  }
}

void Game2FinishPromo::FadeMusic(float amount) const {
  for (const char* name : {"Finish1", "Finish2"}) {
    engine::GameObject* o = Find(name);
    // The amount is the frame time, so volume drops by 1 per second: a source at 0.8 is silent
    // after 0.8 s. The clamp stops it going negative.
    if (auto* source = o ? o->GetComponent<engine::AudioSource>() : nullptr)
      source->volume = std::max(0.0f, source->volume - amount);
  }
}

void Game2FinishPromo::ButtonMainMenu() {
  CreateUnderCanvas(*this, "UI/PanelLoad", "PanelLoad");
  world().LoadScene("main");
}

void Game2FinishPromo::RateGame() { StoreLink::Open(); }

ENGINE_REGISTER_COMPONENT(Game2FinishPromo, [](engine::Fields<Game2FinishPromo>& f) {
  f.NeedsScene("main");
  f.Add("Panel1", &Game2FinishPromo::Panel1);
  f.Add("Panel2", &Game2FinishPromo::Panel2);
  f.Add("Timer1", &Game2FinishPromo::Timer1);
  f.Add("Timer2", &Game2FinishPromo::Timer2);
  f.Add("State", &Game2FinishPromo::State);
  f.NeedsObject("TextRate");
  f.NeedsObject("TextMain");
  f.NeedsObject("FinishText");
  f.NeedsObject("Canvas");
  f.NeedsResource("UI/PanelLoad");
});
ENGINE_REGISTER_METHOD(Game2FinishPromo, ButtonMainMenu);
ENGINE_REGISTER_METHOD(Game2FinishPromo, RateGame);

}  // namespace game
