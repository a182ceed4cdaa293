/*
 * Stores the language picked by a button in VariblesGlobal::SelectLanguage and then loads "main"
 * again. The six language buttons all go through Choose, and BackButon takes the same way out
 * without touching the choice.
 */
#include "game/frontend/ChangeLanguage.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Methods.h"
#include "game/state/VariblesGlobal.h"

namespace game {

void ChangeLanguage::Choose(const char* language) {
  // The language must be set before the scene change, since the menu fills its texts as it loads.
  VariblesGlobal::SelectLanguage = language;
  BackButon();
}

void ChangeLanguage::aEnglish() { Choose("English"); }
void ChangeLanguage::aRussian() { Choose("Russian"); }
void ChangeLanguage::aGerman() { Choose("German"); }
void ChangeLanguage::aTurkish() { Choose("Turkish"); }
void ChangeLanguage::aSpanish() { Choose("Spanish"); }
void ChangeLanguage::aJapanese() { Choose("Japanese"); }
// Used alone, this leaves the earlier selection as it was.
void ChangeLanguage::BackButon() { world().LoadScene("main"); }

ENGINE_REGISTER_COMPONENT(ChangeLanguage, [](engine::Fields<ChangeLanguage>& f) {
  f.NeedsScene("main");
});
ENGINE_REGISTER_METHOD(ChangeLanguage, aEnglish);
ENGINE_REGISTER_METHOD(ChangeLanguage, aRussian);
ENGINE_REGISTER_METHOD(ChangeLanguage, aGerman);
ENGINE_REGISTER_METHOD(ChangeLanguage, aTurkish);
ENGINE_REGISTER_METHOD(ChangeLanguage, aSpanish);
ENGINE_REGISTER_METHOD(ChangeLanguage, aJapanese);
ENGINE_REGISTER_METHOD(ChangeLanguage, BackButon);

}  // namespace game
