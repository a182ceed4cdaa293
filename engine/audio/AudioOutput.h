#pragma once
// The sound card: one SDL audio device for the process (48 kHz stereo float;
// SDL converts to whatever the hardware wants). A mixer attached to it is
// rendered from SDL's callback thread. When no device can be opened (no sound
// card, a broken driver) the game carries on silently: Open returns false and
// says why once in the log.

namespace engine {

class Mixer;

class AudioOutput {
 public:
  // Opens the default device if it is not open yet. False when there is none.
  static bool Open();
  static void Close();
  static bool IsOpen();
  // The device's sample rate (the mixer's rate while attached).
  static int sampleRate();
  // The mixer the device plays (one at a time; the latest attach wins).
  static void Attach(Mixer* mixer);
  static void Detach(Mixer* mixer);
  // True while the device plays nothing (open, no mixer attached).
  static bool IsIdle();
  // Whether audio systems open the device by themselves when they start:
  // only when something else already set SDL up (a windowed run), so headless
  // runs and tests stay silent unless they ask.
  static bool ShouldAutoOpen();
};

}  // namespace engine
