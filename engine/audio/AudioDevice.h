#pragma once
// The 3D sound renderer: one OpenAL Soft context for the process on the
// library's loopback device (48 kHz stereo float). Nothing plays by itself:
// whoever needs the sound pulls it with Render — the sound card's callback
// (AudioOutput) in a game window, a test or a tool that reads what was mixed.
// HRTF, one reverb send, the shared field of the quieter voices (FieldMix) and
// the output limiter (Limiter) are set up here; nothing else in the engine
// includes OpenAL.
//
// One world is heard at a time: the voice bank that claims the renderer first
// owns the listener and the sources until it releases it.

#include <string>

namespace engine {

class FieldMix;

class AudioDevice {
 public:
  static constexpr int kRate = 48000;

  // What the library reads once, from the environment, when it first starts
  // (its log level, the short filter set): set by the program before its other
  // threads run. Start does it too, for whoever uses the renderer alone.
  static void PrepareLibrary();
  // Starts the renderer if it is not running. False (said once in the log)
  // when OpenAL Soft cannot start; the game then runs silently.
  static bool Start();
  static bool IsStarted();
  // Stops the renderer and frees every library object (sources of every bank go too).
  static void Shutdown();
  // The shared field the quieter 3D voices are mixed into; null when not started.
  static FieldMix* field();

  // Mixes `frames` stereo frames into `out` (2 × frames floats, overwritten).
  // Silence when not started. Safe from any thread.
  static void Render(float* out, int frames);

  // HRTF (head-related filters: front, back and above are told apart on
  // headphones) or plain stereo panning. On by default; applies at once.
  static void SetHrtf(bool on);
  static bool hrtfRequested();
  // Whether the library actually renders with HRTF now.
  static bool hrtfActive();
  // The name of the head-related data set it renders with ("" without HRTF):
  // ours, cut short (HrtfData), unless the installed set could not be read.
  static std::string hrtfDataSet();

  // Ownership of the listener and sources (see above). Claim is true when
  // `owner` holds it afterwards.
  static bool Claim(const void* owner);
  static void Release(const void* owner);
  static bool IsOwnedBy(const void* owner);
  static bool IsClaimed();
  // Counts Shutdowns, so banks notice their library objects are gone.
  static unsigned generation();
};

}  // namespace engine
