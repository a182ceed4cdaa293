#pragma once
// The device's system language as an English language name ("Russian",
// "French", ...), the name the text tables are matched against.

#include <string>

namespace game::text {

std::string DeviceLanguageName();

}  // namespace game::text
