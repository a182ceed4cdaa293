#pragma once
// The player's picture settings, process-wide: shadow quality, antialiasing
// and resolution (the brightness is RenderSettings::playerBrightness), and
// whether the game may lower them when frames are slow (automatic quality).
// The settings panel writes them; every Renderer reads the picture they give
// (Effective) each frame. Tests put them back with ProcessState::ResetAll.

#include <string>
#include <vector>

namespace engine {

enum class ShadowQuality { Off, Low, High };

struct GraphicsOptions {
  ShadowQuality shadows = ShadowQuality::High;
  bool antialiasing = true;
  float resolution = 1.0f;  // of the window's pixels the scene is drawn at (then scaled up)
  // Automatic quality: the picture is `autoSteps` rungs down the ladder from
  // the chosen settings (never above them).
  bool autoQuality = false;
  int autoSteps = 0;

  // What one frame is drawn with.
  struct Picture {
    ShadowQuality shadows = ShadowQuality::High;
    bool antialiasing = true;
    float resolution = 1.0f;
    bool operator==(const Picture&) const = default;
  };
  // The chosen picture first, then ever cheaper ones: shadows a level down at
  // a time, then antialiasing off, then three quarters and half the resolution.
  std::vector<Picture> Ladder() const;
  Picture Effective() const;

  static GraphicsOptions& Current();
  static void Reset();

  // "off", "low", "high" (case-insensitive); false for anything else.
  static bool ParseShadowQuality(const std::string& text, ShadowQuality& out);
  static const char* Name(ShadowQuality q);
};

}  // namespace engine
