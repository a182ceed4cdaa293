/*
 * Fills the consent key during static initialization from the platform tools.
 */
#include "game/state/Constant.h"

#include "platform/device/Tools.h"

namespace game {

const std::string Constant::IsPrivacyAgree = platform::Tools::PrivacyKey();

}  // namespace game
