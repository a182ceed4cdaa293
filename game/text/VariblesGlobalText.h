#pragma once
// The current language's player-facing messages. A text-table object placed
// in a scene fills every field when it enters the scene: English first, then
// the texts of the chosen language (VariblesGlobal::SelectLanguage, or the
// device language when none is chosen) over the fields that language has.
// Other scripts read the fields directly when they show a message. The texts
// come from the translators' files under content/text (TextCatalog).

#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "game/text/TextCatalog.h"

namespace game {

class VariblesGlobalText : public engine::Behaviour {
 public:
  static inline std::string Text1;
  static inline std::string Text2;
  static inline std::string Text3;
  static inline std::string Text4;
  static inline std::string Text5;
  static inline std::string Text6;
  static inline std::string Text7;
  static inline std::string Text8;
  static inline std::string Text9;
  static inline std::string Text10;
  static inline std::string Text11;
  static inline std::string Text12;
  static inline std::string Text13;
  static inline std::string Text14;
  static inline std::string Text15;
  static inline std::string Text16;
  static inline std::string Text17;
  static inline std::string Text18;
  static inline std::string Text19;
  static inline std::string Text20;
  static inline std::string Text21;
  static inline std::string Text22;
  static inline std::string Text23;
  static inline std::string Text24;
  static inline std::string Text25;
  static inline std::string Text26;
  static inline std::string Text27;
  static inline std::string Text28;
  static inline std::string Text29;
  static inline std::string Text30;
  static inline std::string Text31;
  static inline std::string Text32;
  static inline std::string Text33;
  static inline std::string Text34;
  static inline std::string Text35;
  static inline std::string Text36;
  static inline std::string Text37;
  static inline std::string Text38;
  static inline std::string Text39;
  static inline std::string Text40;
  static inline std::string Text41;
  static inline std::string Text42;
  static inline std::string Text43;
  static inline std::string Text44;
  static inline std::string Text45;
  static inline std::string Text46;
  static inline std::string Text47;
  static inline std::string Text48;
  static inline std::string Text49;
  static inline std::string Text50;
  static inline std::string Text51;
  static inline std::string Text52;
  static inline std::string Text53;
  static inline std::string Text54;
  static inline std::string Text55;
  static inline std::string Text56;
  static inline std::string Text57;
  static inline std::string Text58;
  static inline std::string Text59;
  static inline std::string Text60;
  static inline std::string Text61;
  static inline std::string NO_translate1;
  static inline std::string NO_translate2;

  // The language this object applied at its last fill.
  std::string SelectLanguage;

  // Every message field in table order (Text1 .. Text61, NO_translate1, NO_translate2).
  static const std::array<std::string*, text::kFieldCount>& Fields();
  // Names of the fields in the same order ("Text1", ..., "NO_translate2").
  static const std::array<const char*, text::kFieldCount>& FieldNames();
  // Empties every field (the value before any fill).
  static void ClearAll();

  // Writes English, then the named language over the fields it translates
  // (a name without texts of its own leaves English).
  static void ApplyLanguage(const std::string& language);

  // Fills the fields for the current choice and remembers the language used.
  void Fill();

  void Awake() override;
};

}  // namespace game
