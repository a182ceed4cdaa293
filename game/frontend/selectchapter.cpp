/*
 * Splits a chapter press in two: the button methods only cover the screen and store a scene name,
 * and Update later sees the name and starts the load.
 */
#include "game/frontend/selectchapter.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Methods.h"
#include "game/frontend/LoadingScreen.h"
#include "game/frontend/MenuWidgets.h"

namespace game {

void selectchapter::Choose(const char* scene) {
  ShowLoadingOverlay(*this);
  NameChapter = scene;
}

void selectchapter::Chapter1() { Choose("game"); }
void selectchapter::Chapter2() { Choose("game2"); }
void selectchapter::Chapter3() { Choose("game3"); }

void selectchapter::Update() {
  // An empty name means nothing is chosen yet. isLoading stays set after the first load starts, so
  // a later press can change NameChapter but starts no second load.
  if (NameChapter.empty() || isLoading) return;
  isLoading = true;
  LoadingScreen::Load(world(), NameChapter, LoadingScreen::Mode::SLOW, "chapters");
}

ENGINE_REGISTER_COMPONENT(selectchapter, [](engine::Fields<selectchapter>& f) {
  f.NeedsScene("game").NeedsScene("game2").NeedsScene("game3");
  f.Add("NameChapter", &selectchapter::NameChapter);
  f.Add("isLoading", &selectchapter::isLoading);
  f.NeedsObject("Canvas").NeedsResource("UI/PanelLoad");
});
ENGINE_REGISTER_METHOD(selectchapter, Chapter1);
ENGINE_REGISTER_METHOD(selectchapter, Chapter2);
ENGINE_REGISTER_METHOD(selectchapter, Chapter3);

}  // namespace game
