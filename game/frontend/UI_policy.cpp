#include "game/frontend/UI_policy.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/device/OpenLink.h"
#include "engine/device/Preferences.h"
#include "engine/device/Settings.h"
#include "engine/ui/Methods.h"
#include "game/state/PlayerSettings.h"
#include "game/state/SaveLoadG.h"
#include "game/state/VariblesGlobal.h"
#include "platform/device/Tools.h"

namespace game {

void UI_policy::Show(bool one, bool two, bool three) {
  if (Panel1) Panel1->SetActive(one);
  if (Panel2) Panel2->SetActive(two);
  if (Panel3) Panel3->SetActive(three);
}

void UI_policy::Start() {
  SaveLoadG::LoadData();
  Show(true, false, false);
}

void UI_policy::btnShowParntners() { Show(false, true, false); }
void UI_policy::btnPanel2Back() { Show(true, false, false); }
void UI_policy::btnPanel3Back() { Show(true, false, false); }

// The save file does not hold the answer, so it also goes to the preference
// store, where the next start reads it back (PlayerSettings::ApplyAll).
void UI_policy::Record(int npa) {
  VariblesGlobal::AdmobNPA = npa;
  SaveLoadG::SaveData();
  engine::Preferences::SetInt(PlayerSettings::kAdmobNpaKey, npa);
  engine::Preferences::Flush();
}

void UI_policy::btnYes() {
  Record(0);
  world().LoadScene("main");
}

void UI_policy::btnNo() {
  Record(1);
  Show(false, false, true);
}

void UI_policy::btnPanel3Agree() { world().LoadScene("main"); }

// The policy's web address is a setting that may be left empty; the button
// then shows the policy page packaged with the game, so it always opens it.
void UI_policy::btnPolicyWeb() {
  const std::string link = engine::Settings::Get("policyLink");
  if (engine::IsOpenableLink(link) && engine::OpenLink(link)) return;
  platform::Tools::getInstance().ShowPrivacyPath(world(), kPolicyPage);
}

ENGINE_REGISTER_COMPONENT(UI_policy, [](engine::Fields<UI_policy>& f) {
  f.NeedsScene("main");
  f.Add("Panel1", &UI_policy::Panel1);
  f.Add("Panel2", &UI_policy::Panel2);
  f.Add("Panel3", &UI_policy::Panel3);
});
ENGINE_REGISTER_METHOD(UI_policy, btnShowParntners);
ENGINE_REGISTER_METHOD(UI_policy, btnYes);
ENGINE_REGISTER_METHOD(UI_policy, btnNo);
ENGINE_REGISTER_METHOD(UI_policy, btnPanel2Back);
ENGINE_REGISTER_METHOD(UI_policy, btnPanel3Agree);
ENGINE_REGISTER_METHOD(UI_policy, btnPanel3Back);
ENGINE_REGISTER_METHOD(UI_policy, btnPolicyWeb);

}  // namespace game
