/*
 * Checks on each tap whether the player may shoot and has a charge, then either fires or shows a
 * hint. The charge count is the global Ammo, which MeHuman also writes to the counter while the
 * pistol is held.
 */
#include "game/player/IcoShoot.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Methods.h"
#include "engine/ui/Text.h"
#include "game/state/HintBox.h"
#include "game/state/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

void IcoShoot::Start() {
  PlayerC = Find("FirstPersonCharacter");
  BulletPos = Find("BulletPos");
}

void IcoShoot::Shoot() {
  if (VariblesGlobal::PlayerHide == 1) return;
  if (VariblesGlobal::Ammo >= 1) {
    Fire();
  } else {
    HintBox::Show(*this, VariblesGlobalText::Text1);
  }
}

void IcoShoot::Fire() {
  VariblesGlobal::Ammo -= 1;
  // A missing counter only loses the display; the charge is spent and the shot still goes off.
  if (engine::GameObject* counter = Find("IcoBulletText"))
    if (auto* text = counter->GetComponent<engine::Text>()) text->SetText(std::to_string(VariblesGlobal::Ammo));

  // Without a "BulletPos" the shot starts at this object's own position.
  const engine::Vec3 start = BulletPos ? BulletPos->transform().position() : transform().position();
  if (engine::GameObject* bullet = Instantiate("bullet", start, engine::Quat::Identity())) {
    // Without the camera object the shot flies along the world's forward axis.
    const engine::Vec3 aim = PlayerC ? PlayerC->transform().forward() : engine::Vec3::Forward();
    if (auto* body = bullet->GetComponent<engine::Rigidbody>()) body->AddForce(aim * kShotForce);
  }
  if (engine::GameObject* sound = Instantiate("Sound/electricsound"))
    sound->transform().SetPosition(transform().position());
}

ENGINE_REGISTER_COMPONENT(IcoShoot, [](engine::Fields<IcoShoot>& f) {
  f.NeedsObject("FirstPersonCharacter").NeedsObject("BulletPos").NeedsObject("IcoBulletText");
  f.NeedsResource("bullet").NeedsResource("Sound/electricsound").NeedsResource("UI/infobox");
});
ENGINE_REGISTER_METHOD(IcoShoot, Shoot);

}  // namespace game
