/*
 * Prepares the main menu when its scene starts and answers its buttons. Start hides the language
 * and achievements panels but keeps references to them, so the button methods can turn them on
 * again; it also sets the captions and shifts the background pictures. The buttons switch panels,
 * change scene, put up the loading overlay, open a link or quit.
 */
#include "game/frontend/StartUiMain.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/device/AppInfo.h"
#include "engine/device/OpenLink.h"
#include "engine/device/Settings.h"
#include "engine/ui/Methods.h"
#include "engine/ui/UiSystem.h"
#include "game/frontend/LoadingScreen.h"
#include "game/frontend/MenuWidgets.h"
#include "game/state/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

std::string StartUiMain::VersionLine() { return "ver. " + engine::AppInfo::Version(); }

void StartUiMain::Start() {
  PanelLanguage = Find("PanelLanguage");
  if (PanelLanguage) PanelLanguage->SetActive(false);
  // The selection is global and would otherwise carry over from the scene played before.
  VariblesGlobal::SelectObject.clear();
  VariblesGlobal::SelectObjectOld.clear();
  SetTextOf(*this, "TextStart", VariblesGlobalText::Text25);
  SetTextOf(*this, "TextSetting", VariblesGlobalText::Text26);
  SetTextOf(*this, "TextVersion", VersionLine());
  PanelAchievements = Find("PanelAchievements");
  if (PanelAchievements) PanelAchievements->SetActive(false);
  Panel2 = Find("Panel2");
  // The test has to come before the assignment below: Panel2 is hidden while MainMenuLoadCols is
  // 0, and setting it to 1 means that a later return to the menu leaves Panel2 as the scene has
  // it.
  if (Panel2 && VariblesGlobal::MainMenuLoadCols == 0) Panel2->SetActive(false);
  VariblesGlobal::MainMenuLoadCols = 1;
  MovePictures();
}

// The two portraits go left by a quarter of the screen width, the dog down by
// half its height, in whole screen pixels.
void StartUiMain::MovePictures() {
  imgMa = Find("ImageBG_granny");
  imgPa = Find("ImageBG_grandpa");
  GermanDog = Find("GermanDog");
  engine::UiSystem::Get(world()).Layout();  // the pictures stand where the layout puts them
  const int w = engine::AppInfo::ScreenWidth(), h = engine::AppInfo::ScreenHeight();
  // The offset is added to the position the picture has now, so z stays as it was; a picture that
  // was not found is skipped.
  auto move = [](engine::Ref<engine::GameObject>& picture, float dx, float dy) {
    if (!picture) return;
    engine::Vec3 p = picture->transform().position();
    picture->transform().SetPosition({p.x + dx, p.y + dy, p.z});
  };
  // The divisions are on integers: a width of 1366 gives 341, not 341.5, and a height of 1080
  // gives 540.
  move(imgMa, -static_cast<float>(w / 4), 0.0f);
  move(imgPa, -static_cast<float>(w / 4), 0.0f);
  move(GermanDog, 0.0f, -static_cast<float>(h / 2));
}

void StartUiMain::loadscnes1() { LoadingScreen::Load(world(), "pregame", LoadingScreen::Mode::FAST, "main"); }

// Only puts the overlay up; loadscnes1 is the method that goes on to pregame.
void StartUiMain::StartGame() { ShowLoadingOverlay(*this); }

void StartUiMain::ShowPolicy() { world().LoadScene("Policy"); }

void StartUiMain::RateGame() { engine::OpenLink(engine::Settings::Get("ratingLink")); }

void StartUiMain::ExitApp() { world().Quit(0); }

void StartUiMain::infoCharacters() { world().LoadScene("infocharacter"); }

// The reference is empty if Start did not find the panel; the press then does nothing.
void StartUiMain::ShowAchivments() {
  if (PanelAchievements) PanelAchievements->SetActive(true);
}

void StartUiMain::HideAchivements() {
  if (PanelAchievements) PanelAchievements->SetActive(false);
}

void StartUiMain::ShowLanguagePanel() {
  if (PanelLanguage) PanelLanguage->SetActive(true);
}

// Names the scenes, objects and resources that the methods above use by string, so a rename has to
// be made in both places.
ENGINE_REGISTER_COMPONENT(StartUiMain, [](engine::Fields<StartUiMain>& f) {
  f.NeedsScene("pregame").NeedsScene("Policy").NeedsScene("infocharacter");
  f.NeedsObject("PanelLanguage").NeedsObject("TextStart").NeedsObject("TextSetting").NeedsObject("TextVersion");
  f.NeedsObject("PanelAchievements").NeedsObject("Panel2").NeedsObject("ImageBG_granny");
  f.NeedsObject("ImageBG_grandpa").NeedsObject("GermanDog").NeedsObject("Canvas");
  f.NeedsResource("UI/PanelLoad").NeedsResource(LoadingScreen::kResource);
});
ENGINE_REGISTER_METHOD(StartUiMain, loadscnes1);
ENGINE_REGISTER_METHOD(StartUiMain, StartGame);
ENGINE_REGISTER_METHOD(StartUiMain, ShowPolicy);
ENGINE_REGISTER_METHOD(StartUiMain, RateGame);
ENGINE_REGISTER_METHOD(StartUiMain, ExitApp);
ENGINE_REGISTER_METHOD(StartUiMain, infoCharacters);
ENGINE_REGISTER_METHOD(StartUiMain, ShowAchivments);
ENGINE_REGISTER_METHOD(StartUiMain, HideAchivements);
ENGINE_REGISTER_METHOD(StartUiMain, ShowLanguagePanel);

}  // namespace game
