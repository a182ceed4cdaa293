#pragma once
// The sound card: one SDL audio device for the process (48 kHz stereo float;
// SDL converts to whatever the hardware wants). Its callback thread pulls the
// mix from the 3D renderer (AudioDevice). When no device can be opened (no
// sound card, a broken driver) the game carries on silently: Open returns
// false and says why once in the log.

namespace engine {

class AudioOutput {
 public:
  // Frames the callback mixes at a time (21.3 ms): each wake-up of the mixing
  // thread costs more than the frames it mixes, so fewer, larger ones are
  // cheaper; small enough that steps stay in time with the picture.
  static constexpr int kPeriodFrames = 1024;

  // Opens the default device if it is not open yet. False when there is none.
  static bool Open();
  static void Close();
  static bool IsOpen();
  // The device's sample rate.
  static int sampleRate();
  // Whether audio systems open the device by themselves when they start:
  // only when something else already set SDL up (a windowed run), so headless
  // runs and tests stay silent unless they ask.
  static bool ShouldAutoOpen();
};

}  // namespace engine
