#pragma once
// Player-facing volume settings, process-wide: master, music and effects, each
// 0..1. A source counts as music when its `music` flag is set; everything else
// is an effect (interface sounds included).

namespace engine {

class AudioSettings {
 public:
  static float master();
  static float music();
  static float effects();
  // Values are clamped to 0..1; a value that is not a number is ignored.
  static void SetMaster(float v);
  static void SetMusic(float v);
  static void SetEffects(float v);
  // master × the group's volume.
  static float GroupGain(bool isMusic);
  // 3D sound for headphones (HRTF: front, back and above told apart) or plain
  // stereo for speakers. On by default; applies at once.
  static bool headphones();
  static void SetHeadphones(bool on);
};

}  // namespace engine
