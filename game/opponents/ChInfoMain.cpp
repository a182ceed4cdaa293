/*
 * Switches the viewer between three models and a caption by activating one object and deactivating
 * the rest. Start collects the references, and each select method hides everything before it shows
 * its own object, so two are not left on together.
 */
#include "game/opponents/ChInfoMain.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Methods.h"

namespace game {

void ChInfoMain::Start() {
  Ma = Find("GrandMA");
  Pa = Find("GrandPA");
  Dog = Find("DogGrandPa");
  SonCaption = world().FindIncludingInactive("SonCaption");
  // Ridora is left as the scene has her, which makes her the opening model.
  if (Pa) Pa->SetActive(false);
  if (Dog) Dog->SetActive(false);
  if (SonCaption) SonCaption->SetActive(false);
}

void ChInfoMain::Show(engine::Ref<engine::GameObject>& model) {
  // An object that was not found is skipped, which leaves the turntable empty.
  if (model) model->SetActive(true);
}

void ChInfoMain::SelectMa() {
  HideAll();
  Show(Ma);
}

void ChInfoMain::SelectPa() {
  HideAll();
  Show(Pa);
}

void ChInfoMain::SelectDog() {
  HideAll();
  Show(Dog);
}

void ChInfoMain::SelectSon() {
  HideAll();
  Show(SonCaption);
}

void ChInfoMain::HideAll() {
  // Pointers to the members are listed, so the loop works on the references themselves. Son is not
  // among them.
  for (engine::Ref<engine::GameObject>* model : {&Ma, &Pa, &Dog, &SonCaption})
    if (*model) (*model)->SetActive(false);
}

void ChInfoMain::BackMenu() { world().LoadScene("main"); }

ENGINE_REGISTER_COMPONENT(ChInfoMain, [](engine::Fields<ChInfoMain>& f) {
  f.NeedsScene("main");
  f.Add("Ma", &ChInfoMain::Ma);
  f.Add("Pa", &ChInfoMain::Pa);
  f.Add("Dog", &ChInfoMain::Dog);
  f.Add("Son", &ChInfoMain::Son);
  f.Add("SonCaption", &ChInfoMain::SonCaption);
  f.NeedsObject("GrandMA").NeedsObject("GrandPA").NeedsObject("DogGrandPa").NeedsObject("SonCaption");
});
ENGINE_REGISTER_METHOD(ChInfoMain, SelectMa);
ENGINE_REGISTER_METHOD(ChInfoMain, SelectPa);
ENGINE_REGISTER_METHOD(ChInfoMain, SelectDog);
ENGINE_REGISTER_METHOD(ChInfoMain, SelectSon);
ENGINE_REGISTER_METHOD(ChInfoMain, HideAll);
ENGINE_REGISTER_METHOD(ChInfoMain, BackMenu);

}  // namespace game
