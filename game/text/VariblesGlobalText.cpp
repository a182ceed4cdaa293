/*
 * Keeps the shared message fields filled with the texts of one language. Awake calls Fill, which
 * settles the language name and passes it to ApplyLanguage; that walks two parallel lists, the
 * field addresses and their names, and overwrites each field from the catalogue. Code that reads
 * the fields must therefore run after Awake, and a copy taken earlier keeps its old text when the
 * language changes.
 */
#include "game/text/VariblesGlobalText.h"

#include "engine/core/ProcessState.h"
#include "engine/core/Reflection.h"
#include "game/state/VariblesGlobal.h"
#include "game/text/DeviceLanguage.h"

namespace game {

// The order must match FieldNames entry for entry, as both are read with one index: 0 is Text1, 60
// is Text61 and 61 is NO_translate1. The addresses stay valid because the fields are rewritten in
// place.
const std::array<std::string*, text::kFieldCount>& VariblesGlobalText::Fields() {
  static const std::array<std::string*, text::kFieldCount> fields = {{
      &Text1,
      &Text2,
      &Text3,
      &Text4,
      &Text5,
      &Text6,
      &Text7,
      &Text8,
      &Text9,
      &Text10,
      &Text11,
      &Text12,
      &Text13,
      &Text14,
      &Text15,
      &Text16,
      &Text17,
      &Text18,
      &Text19,
      &Text20,
      &Text21,
      &Text22,
      &Text23,
      &Text24,
      &Text25,
      &Text26,
      &Text27,
      &Text28,
      &Text29,
      &Text30,
      &Text31,
      &Text32,
      &Text33,
      &Text34,
      &Text35,
      &Text36,
      &Text37,
      &Text38,
      &Text39,
      &Text40,
      &Text41,
      &Text42,
      &Text43,
      &Text44,
      &Text45,
      &Text46,
      &Text47,
      &Text48,
      &Text49,
      &Text50,
      &Text51,
      &Text52,
      &Text53,
      &Text54,
      &Text55,
      &Text56,
      &Text57,
      &Text58,
      &Text59,
      &Text60,
      &Text61,
      &NO_translate1,
      &NO_translate2,
  }};
  return fields;
}

const std::array<const char*, text::kFieldCount>& VariblesGlobalText::FieldNames() {
  static const std::array<const char*, text::kFieldCount> names = {{
      "Text1",
      "Text2",
      "Text3",
      "Text4",
      "Text5",
      "Text6",
      "Text7",
      "Text8",
      "Text9",
      "Text10",
      "Text11",
      "Text12",
      "Text13",
      "Text14",
      "Text15",
      "Text16",
      "Text17",
      "Text18",
      "Text19",
      "Text20",
      "Text21",
      "Text22",
      "Text23",
      "Text24",
      "Text25",
      "Text26",
      "Text27",
      "Text28",
      "Text29",
      "Text30",
      "Text31",
      "Text32",
      "Text33",
      "Text34",
      "Text35",
      "Text36",
      "Text37",
      "Text38",
      "Text39",
      "Text40",
      "Text41",
      "Text42",
      "Text43",
      "Text44",
      "Text45",
      "Text46",
      "Text47",
      "Text48",
      "Text49",
      "Text50",
      "Text51",
      "Text52",
      "Text53",
      "Text54",
      "Text55",
      "Text56",
      "Text57",
      "Text58",
      "Text59",
      "Text60",
      "Text61",
      "NO_translate1",
      "NO_translate2",
  }};
  return names;
}

void VariblesGlobalText::ClearAll() {
  for (std::string* field : Fields()) field->clear();
}

void VariblesGlobalText::ApplyLanguage(const std::string& language) {
  const text::TextCatalog& texts = text::GameTexts();
  const size_t index = text::LanguageIndex(language);
  const auto& fields = Fields();
  const auto& names = FieldNames();
  for (size_t i = 0; i < fields.size(); ++i) {
    // A field outside the language's coverage is read from the English column: for "Text57" in
    // Spanish, own is false and index 0 is used.
    const bool own = text::TranslatesField(language, names[i]);
    *fields[i] = std::string(texts.Find(names[i], own ? index : 0));
  }
}

void VariblesGlobalText::Fill() {
  const std::string& chosen = VariblesGlobal::SelectLanguage;
  // The resolved name is stored, so SelectLanguage holds the device language's name even while the
  // player's own choice is still empty.
  SelectLanguage = chosen.empty() ? text::DeviceLanguageName() : chosen;
  ApplyLanguage(SelectLanguage);
}

void VariblesGlobalText::Awake() { Fill(); }

ENGINE_REGISTER_COMPONENT(VariblesGlobalText, [](engine::Fields<VariblesGlobalText>& f) {
  f.Add("SelectLanguage", &VariblesGlobalText::SelectLanguage);
});

namespace {
// The constant exists for its initialiser, which registers ClearAll during static initialisation;
// nothing here reads its value.
[[maybe_unused]] const bool kRegistered =
    engine::ProcessState::RegisterReset("game::VariblesGlobalText", &VariblesGlobalText::ClearAll);
}  // namespace

}  // namespace game
