/*
 * Turns the shared settings into a list of pictures and picks the one to draw with. Effective
 * rebuilds that list from the current fields at each call, so a changed setting needs no other
 * update.
 */
#include "engine/render/GraphicsOptions.h"

#include <strings.h>

#include <algorithm>

#include "engine/core/ProcessState.h"

namespace engine {

namespace {
GraphicsOptions g_options;
// Initialising this constant registers the reset; its value is not read.
[[maybe_unused]] const bool kReset = ProcessState::RegisterReset("GraphicsOptions", [] { GraphicsOptions::Reset(); });
}  // namespace

GraphicsOptions& GraphicsOptions::Current() { return g_options; }
void GraphicsOptions::Reset() { g_options = GraphicsOptions{}; }

std::vector<GraphicsOptions::Picture> GraphicsOptions::Ladder() const {
  std::vector<Picture> rungs;
  // A resolution outside 0 to 1 counts as full.
  Picture p{shadows, antialiasing, resolution > 0.0f && resolution < 1.0f ? resolution : 1.0f};
  rungs.push_back(p);
  while (p.shadows != ShadowQuality::Off) {
    // Relies on the enumerators running from cheapest to dearest.
    p.shadows = static_cast<ShadowQuality>(static_cast<int>(p.shadows) - 1);
    rungs.push_back(p);
  }
  if (p.antialiasing) {
    p.antialiasing = false;
    rungs.push_back(p);
  }
  // The margin skips a rung equal to the chosen resolution: from 0.75 only 0.5 is added.
  for (float r : {0.75f, 0.5f})
    if (r < p.resolution - 0.01f) {
      p.resolution = r;
      rungs.push_back(p);
    }
  return rungs;
}

GraphicsOptions::Picture GraphicsOptions::Effective() const {
  std::vector<Picture> rungs = Ladder();
  if (!autoQuality || autoSteps <= 0) return rungs.front();
  // Steps past the end stay on the cheapest rung: the defaults give six, so autoSteps 9 picks
  // index 5.
  return rungs[static_cast<size_t>(std::min<int>(autoSteps, static_cast<int>(rungs.size()) - 1))];
}

bool GraphicsOptions::ParseShadowQuality(const std::string& text, ShadowQuality& out) {
  for (ShadowQuality q : {ShadowQuality::Off, ShadowQuality::Low, ShadowQuality::High})
    if (strcasecmp(text.c_str(), Name(q)) == 0) {
      // Written only on a match; otherwise the caller's value stays.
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
