/*
 * Runs one key of the keypad, from its return to rest through typing to the unlock. The keys share
 * the typed text and the wanted code through VariblesGlobal, while ActivateCode belongs to the
 * single key that completed the code.
 */
#include "game/world/CODE.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/state/VariblesGlobal.h"
#include "game/world/WorldActions.h"

namespace game {

void CODE::Start() {
  Tappable::Start();
  // Press and release both set x from this value, so repeated presses do not add up.
  PositionX = transform().position().x;
  CodeColorRed = Find("CodeColorRed");
  CodeColorGreen = Find("CodeColorGreen");
  SetRendered(CodeColorGreen.Get(), false);
}

void CODE::SetKeyX(float x) {
  engine::Vec3 p = transform().position();
  p.x = x;
  transform().SetPosition(p);
}

void CODE::OnTap() {
  SetKeyX(PositionX);
  TakeObject();
}

void CODE::TakeObject() {
  if (!ActivateCode) {
    std::string& typed = VariblesGlobal::CODEnumber;
    typed += NameB;
    // Keeps the last four characters: "1234" plus "5" becomes "2345", so a wrong start needs no
    // reset.
    if (typed.size() > kCodeLength) typed = typed.substr(typed.size() - kCodeLength);
    if (typed == VariblesGlobal::CODEnumberGenerate) {
      ActivateCode = true;
      SetRendered(CodeColorRed.Get(), false);
      SetRendered(CodeColorGreen.Get(), true);
      VariblesGlobal::CODEnumberGenerateOpen = "OPEN";
      CreateSoundAt(*this, "Sound/openCode", transform().position());
    }
  }
  CreateSoundAt(*this, "Sound/soundBeep", transform().position());
}

ENGINE_REGISTER_COMPONENT(CODE, [](engine::Fields<CODE>& f) {
  f.Add("NameB", &CODE::NameB);
  f.Add("PositionX", &CODE::PositionX);
  f.Add("ActivateCode", &CODE::ActivateCode);
  f.Add("clickTime", &CODE::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
  f.NeedsObject("CodeColorRed");
  f.NeedsObject("CodeColorGreen");
  f.NeedsResource("Sound/openCode");
  f.NeedsResource("Sound/soundBeep");
});

}  // namespace game
