#include "engine/render/GraphicsOptions.h"

#include <strings.h>

#include "engine/core/ProcessState.h"

namespace engine {

namespace {
GraphicsOptions g_options;
[[maybe_unused]] const bool kReset = ProcessState::RegisterReset("GraphicsOptions", [] { GraphicsOptions::Reset(); });
}  // namespace

GraphicsOptions& GraphicsOptions::Current() { return g_options; }
void GraphicsOptions::Reset() { g_options = GraphicsOptions{}; }

bool GraphicsOptions::ParseShadowQuality(const std::string& text, ShadowQuality& out) {
  for (ShadowQuality q : {ShadowQuality::Off, ShadowQuality::Low, ShadowQuality::High})
    if (strcasecmp(text.c_str(), Name(q)) == 0) {
      out = q;
      return true;
    }
  return false;
}

const char* GraphicsOptions::Name(ShadowQuality q) {
  switch (q) {
    case ShadowQuality::Off: return "off";
    case ShadowQuality::Low: return "low";
    case ShadowQuality::High: return "high";
  }
  return "high";
}

}  // namespace engine
