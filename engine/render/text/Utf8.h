#pragma once
// UTF-8 to code points. Malformed bytes become U+FFFD, never a crash.

#include <string>
#include <string_view>

namespace engine::text {

std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace engine::text
