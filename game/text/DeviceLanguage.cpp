/*
 * Asks the engine for the system language afresh on each call.
 */
#include "game/text/DeviceLanguage.h"

#include "engine/device/AppInfo.h"

namespace game::text {

std::string DeviceLanguageName() { return engine::AppInfo::SystemLanguage(); }

}  // namespace game::text
