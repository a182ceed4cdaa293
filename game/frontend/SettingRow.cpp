/*
 * Ties one row of the settings panel to the player setting named in Setting. Increase and Decrease
 * step the setting through PlayerSettings, then Changed redraws; the row keeps no copy of the
 * value, so Refresh reads it again each time.
 */
#include "game/frontend/SettingRow.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Methods.h"
#include "engine/ui/Text.h"
#include "game/state/PlayerSettings.h"
#include "game/text/UiPhrases.h"

namespace game {

namespace {
void SetChildText(engine::Transform& row, const char* child, const std::string& value) {
  // A row without this child, or a child without a Text, is left as it is.
  engine::Transform* t = row.Find(child);
  if (auto* text = t ? t->gameObject().GetComponent<engine::Text>() : nullptr) text->SetText(value);
}
}  // namespace

void SettingRow::Start() {
  // An unknown name is only logged: Refresh then returns early and the row keeps the text it was
  // built with.
  if (!PlayerSettings::Find(Setting)) engine::Log::Warn(gameObject().name() + ": no setting \"" + Setting + "\"");
  Refresh();
}

void SettingRow::Refresh() {
  const PlayerSetting* s = PlayerSettings::Find(Setting);
  if (!s) return;
  SetChildText(transform(), "RowLabel", std::string(text::Phrase(s->phrase)));
  SetChildText(transform(), "Value", PlayerSettings::ValueText(Setting));
}

// A language change rewrites every row's caption.
void SettingRow::Changed() {
  if (Setting == "language") {
    for (SettingRow* row : world().FindComponents<SettingRow>()) row->Refresh();
    return;
  }
  Refresh();
}

void SettingRow::Increase() {
  PlayerSettings::Step(Setting, 1);
  Changed();
}

void SettingRow::Decrease() {
  PlayerSettings::Step(Setting, -1);
  Changed();
}

ENGINE_REGISTER_COMPONENT(SettingRow, [](engine::Fields<SettingRow>& f) { f.Add("Setting", &SettingRow::Setting); });
ENGINE_REGISTER_METHOD(SettingRow, Increase);
ENGINE_REGISTER_METHOD(SettingRow, Decrease);

}  // namespace game
