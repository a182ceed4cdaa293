/*
 * Plays the chapter's finish in two stages. Start fills in the texts and hides both panels; either
 * kind of contact leads to Arrive, which shows the first panel and sets State2. From then on
 * Update fades the engine sound and, when Timer2 runs out, swaps the image text for the second
 * panel, with State1 marking the swap as done.
 */
#include "game/opponents/trigger.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

void trigger::Start() {
  if (engine::GameObject* car = Find("BMWX54")) Engine = car->GetComponent<engine::AudioSource>();
  TriggerZone::Start();
  SetText("FinishText", VariblesGlobalText::Text29);
  SetText("TextRate", VariblesGlobalText::Text30);
  SetText("TextMain", VariblesGlobalText::Text31);
  Panel = Find("Panel");
  Panel2 = Find("Panel2");
  ImageText = Find("ImageText");
  if (Panel2) Panel2->SetActive(false);
  if (Panel) Panel->SetActive(false);
}

void trigger::SetText(const char* objectName, const std::string& text) {
  if (engine::GameObject* o = Find(objectName))
    if (auto* widget = o->GetComponent<engine::Text>()) widget->text = text;
}

void trigger::OnTriggerEnter(engine::GameObject& other) {
  if (IsPlayer(other)) Arrive();
}

void trigger::OnCollisionEnter(const engine::Collision& collision) {
  // Collisions are matched by object name, whereas the trigger path goes by tag.
  if (collision.other && collision.other->name() == "Player") Arrive();
}

void trigger::Arrive() {
  if (Panel) Panel->SetActive(true);
  // A repeated contact does not restart Timer2.
  State2 = 1;
}

void trigger::Update() {
  if (State2 != 1) return;
  // The volume drops by 1 per second, stopping at 0. This stands before the State1 check, so the
  // fade can outlast the swap.
  if (engine::AudioSource* engineSound = Engine.Get(); engineSound && engineSound->volume > 0.0f)
    engineSound->volume = std::max(0.0f, engineSound->volume - deltaTime());
  if (State1 != 0) return;
  Timer2 -= deltaTime();
  if (Timer2 > 0.0f) return;
  State1 = 1;
  if (ImageText) Destroy(ImageText.Get());
  if (Panel2) Panel2->SetActive(true);
}

ENGINE_REGISTER_COMPONENT(trigger, [](engine::Fields<trigger>& f) {
  f.Add("Panel", &trigger::Panel);
  f.Add("Panel2", &trigger::Panel2);
  f.Add("ImageText", &trigger::ImageText);
  f.Add("Timer2", &trigger::Timer2);
  f.Add("State1", &trigger::State1);
  f.Add("State2", &trigger::State2);
  f.Add("Engine", &trigger::Engine);
  f.NeedsObject("BMWX54").NeedsObject("Panel").NeedsObject("Panel2").NeedsObject("ImageText");
});

}  // namespace game
