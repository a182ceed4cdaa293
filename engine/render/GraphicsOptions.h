#pragma once
// The player's picture settings, process-wide: shadow quality and
// antialiasing (the brightness is RenderSettings::playerBrightness). The
// settings panel writes them; every Renderer reads them each frame. Tests put
// them back with ProcessState::ResetAll.

#include <string>

namespace engine {

enum class ShadowQuality { Off, Low, High };

struct GraphicsOptions {
  ShadowQuality shadows = ShadowQuality::High;
  bool antialiasing = true;

  static GraphicsOptions& Current();
  static void Reset();

  // "off", "low", "high" (case-insensitive); false for anything else.
  static bool ParseShadowQuality(const std::string& text, ShadowQuality& out);
  static const char* Name(ShadowQuality q);
};

}  // namespace engine
