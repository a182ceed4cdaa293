#include "game/state/Constant.h"

#include "engine/device/AppInfo.h"

namespace game {

const std::string Constant::IsPrivacyAgree = std::string(engine::AppInfo::kIdentifier) + "_privacy";

}  // namespace game
