/*
 * Lets the player choose a game mode and go on to the chapters scene. Each mode button goes
 * through Select, which moves the check picture, writes VariblesGlobal::GameMode and changes the
 * description. StartGame shows the loading overlay and sets ClickStart; the next Update sees the
 * flag and starts the load.
 */
#include "game/frontend/pregame.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Methods.h"
#include "game/frontend/LoadingScreen.h"
#include "game/frontend/MenuWidgets.h"
#include "game/state/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

void pregame::Start() {
  using T = VariblesGlobalText;
  ClickStart = false;
  // Classic is the starting choice: mode 1 here and description Text41 below are the pair
  // SelectClassic uses, so they have to change together.
  VariblesGlobal::GameMode = 1;
  SetTextOf(*this, "TextGhost", T::Text37);
  SetTextOf(*this, "TextEasy", T::Text55);
  SetTextOf(*this, "TextClassic", T::Text38);
  SetTextOf(*this, "TextHard", T::Text39);
  SetTextOf(*this, "TextStart", T::Text25);
  SetTextOf(*this, "TextDesc", T::Text41);
  SetTextOf(*this, "TextTitle", T::Text43);
}

void pregame::Update() {
  if (!ClickStart) return;
  // Cleared before the load so that one click starts one load, even if Update runs again while the
  // scene is still changing.
  ClickStart = false;
  LoadingScreen::Load(world(), "chapters", LoadingScreen::Mode::FAST, "pregame");
}

void pregame::SetPicture(const std::string& button, const std::string& picture) {
  engine::GameObject* o = Find(button);
  if (auto* image = o ? o->GetComponent<engine::Image>() : nullptr) image->sprite = picture;
}

void pregame::AllUnCheck(const std::string& CheckName) {
  // All four are unchecked first, the chosen one included, so its check picture must be set last
  // or it would be cleared again.
  for (const char* name : {"Ghost", "Easy", "Classic", "Hard"}) SetPicture(name, ImgUnCheck);
  SetPicture(CheckName, ImgCheck);
}

void pregame::Select(const char* button, int mode, const std::string& description) {
  AllUnCheck(button);
  VariblesGlobal::GameMode = mode;
  SetTextOf(*this, "TextDesc", description);
}

// The mode numbers do not follow the order of the names in AllUnCheck: Easy, second there, is 3.
void pregame::SelectGhost() { Select("Ghost", 0, VariblesGlobalText::Text40); }
void pregame::SelectClassic() { Select("Classic", 1, VariblesGlobalText::Text41); }
void pregame::SelectHard() { Select("Hard", 2, VariblesGlobalText::Text42); }
void pregame::SelectEasy() { Select("Easy", 3, VariblesGlobalText::Text56); }

void pregame::StartGame() {
  ShowLoadingOverlay(*this);
  ClickStart = true;
}

ENGINE_REGISTER_COMPONENT(pregame, [](engine::Fields<pregame>& f) {
  f.NeedsScene("chapters");
  f.Add("ImgCheck", &pregame::ImgCheck);
  f.Add("ImgUnCheck", &pregame::ImgUnCheck);
  f.Add("ClickStart", &pregame::ClickStart);
  for (const char* name : {"TextGhost", "TextEasy", "TextClassic", "TextHard", "TextStart", "TextDesc", "TextTitle",
                           "Ghost", "Easy", "Classic", "Hard", "Canvas"})
    f.NeedsObject(name);
  f.NeedsResource("UI/PanelLoad");
});
ENGINE_REGISTER_METHOD(pregame, SelectGhost);
ENGINE_REGISTER_METHOD(pregame, SelectEasy);
ENGINE_REGISTER_METHOD(pregame, SelectClassic);
ENGINE_REGISTER_METHOD(pregame, SelectHard);
ENGINE_REGISTER_METHOD(pregame, StartGame);

}  // namespace game
