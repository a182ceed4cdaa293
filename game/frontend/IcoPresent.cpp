/*
 * Decides whether the gift icon may stay. Start sends one web request and removes the icon on a
 * network error, while Update removes it once ADrewadShowed is 1. The button only raises the
 * ShowADrewad flag.
 */
#include "game/frontend/IcoPresent.h"

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/device/WebRequestSystem.h"
#include "engine/device/Settings.h"
#include "engine/ui/Methods.h"
#include "game/state/VariblesGlobal.h"

namespace game {

void IcoPresent::Start() {
  // ProbeAddress wins over the setting when it is not empty.
  const std::string address = ProbeAddress.empty() ? engine::Settings::Get("giftProbeAddress") : ProbeAddress;
  if (address.empty()) {
    Remove();
    return;
  }
  engine::Ref<IcoPresent> self(this);
  // The answer can arrive after the icon is destroyed, hence the Ref in place of a plain this.
  world().GetSystem<engine::WebRequestSystem>().Get(address, [self](const engine::WebResponse& response) {
    if (!self) return;  // the icon went with its scene meanwhile
    // Any other result keeps the icon.
    if (response.result == engine::WebResponse::Result::NetworkError) self->Remove();
  });
}

void IcoPresent::Update() {
  if (VariblesGlobal::ADrewadShowed == 1) Remove();
}

void IcoPresent::ShowRewad() { VariblesGlobal::ShowADrewad = true; }

void IcoPresent::Remove() { world().Destroy(&gameObject()); }

ENGINE_REGISTER_COMPONENT(IcoPresent, nullptr);
ENGINE_REGISTER_METHOD(IcoPresent, ShowRewad);

namespace {
[[maybe_unused]] const bool kRegistered =
    engine::ProcessState::RegisterReset("game::IcoPresent", [] { IcoPresent::ProbeAddress.clear(); });
}  // namespace

}  // namespace game
