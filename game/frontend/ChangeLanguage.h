#pragma once
// The language panel's buttons: each chooses a language for this run and
// reloads the main menu, whose text table then fills every text anew.

#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class ChangeLanguage : public engine::Behaviour {
 public:
  void aEnglish();
  void aRussian();
  void aGerman();
  void aTurkish();
  void aSpanish();
  void aJapanese();
  void BackButon();

 private:
  void Choose(const char* language);
};

}  // namespace game
