#pragma once
// The gift icon: stays only while the device is online (one probe request
// when it appears) and while no reward has been shown.

#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class IcoPresent : public engine::Behaviour {
 public:
  // Address of the connectivity probe (empty: the setting "giftProbeAddress";
  // with neither, no probe is possible and the icon removes itself).
  static inline std::string ProbeAddress;

  void Start() override;
  void Update() override;
  // The icon's button.
  void ShowRewad();

 private:
  void Remove();
};

}  // namespace game
