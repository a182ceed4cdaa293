/*
 * Shows a message field on a label: Start copies the field's value through Lookup, which scans the
 * name list and reads the field at the same index.
 */
#include "game/text/GlobalTextLabel.h"

#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

bool GlobalTextLabel::Lookup(const std::string& field, std::string& out) {
  const auto& names = VariblesGlobalText::FieldNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (field == names[i]) {
      out = *VariblesGlobalText::Fields()[i];
      return true;
    }
  return false;
}

void GlobalTextLabel::Start() {
  std::string value;
  if (!Lookup(Field, value)) {
    engine::Log::Warn(gameObject().name() + ": \"" + Field + "\" is not a message field");
    return;
  }
  // A known field that is still empty leaves the label with its own text, and nothing is logged.
  if (auto* label = GetComponent<engine::Text>(); label && !value.empty()) label->text = value;
}

ENGINE_REGISTER_COMPONENT(GlobalTextLabel, [](engine::Fields<GlobalTextLabel>& f) {
  f.Add("Field", &GlobalTextLabel::Field);
});

}  // namespace game
