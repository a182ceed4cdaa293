/*
 * Fills the rating panel's labels from the shared text table when it starts, and offers two
 * methods registered by name, one opening the store link and one removing the panel.
 */
#include "game/opponents/PanelSafeZone.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Methods.h"
#include "engine/ui/Text.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/StoreLink.h"

namespace game {

void PanelSafeZone::Start() {
  SetText("TextRateZone68", VariblesGlobalText::Text33);
  SetText("TextRateSafe", VariblesGlobalText::Text34);
  SetText("TextRateSafe2", VariblesGlobalText::Text35);
  SetText("TextCloseBtn", VariblesGlobalText::Text32);
}

void PanelSafeZone::SetText(const char* objectName, const std::string& text) {
  // A missing object or text widget is skipped, leaving the other labels unaffected.
  if (engine::GameObject* o = Find(objectName))
    if (auto* widget = o->GetComponent<engine::Text>()) widget->text = text;
}

void PanelSafeZone::RateIt() { StoreLink::Open(); }

void PanelSafeZone::CloseRate() {
  // Found by name, so it must match the name HelpSafeZona2 gives the panel.
  if (engine::GameObject* panel = Find("PanelSafeZone")) Destroy(panel);
}

ENGINE_REGISTER_COMPONENT(PanelSafeZone, nullptr);
ENGINE_REGISTER_METHOD(PanelSafeZone, RateIt);
ENGINE_REGISTER_METHOD(PanelSafeZone, CloseRate);

}  // namespace game
