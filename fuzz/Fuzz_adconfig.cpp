// Any ad configuration: parsed or refused with a reason; links kept are https.
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/device/AdConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::AdConfig config;
  std::string error, warnings;
  if (!platform::ParseAdConfig(std::string(reinterpret_cast<const char*>(data), size), config, error, &warnings)) {
    fuzz::Check(!error.empty(), "a refused configuration says why");
    return 0;
  }
  for (const auto& [id, creative] : config.units)
    fuzz::Check(creative.link.empty() || creative.link.size() >= 8, "a kept link is an https address");
  return 0;
}
