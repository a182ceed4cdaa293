#pragma once
// OpenAL Soft for the audio module's own files only (the device, the voice
// bank, the reverb presets). Never included outside engine/audio.

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine::al {

// How a clip's sound is laid out in a library buffer.
enum class Layout {
  Mono,    // one channel: a 3D voice filtered for each ear on its own
  Stereo,  // the same sound on two channels: played straight to the ears
};

// The library buffer holding `clip` in `layout` (uploaded on first use, kept
// while the clip lives). 0 when the renderer is not running or the clip is empty.
ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip, Layout layout = Layout::Mono);
// The reverb send every 3D voice feeds (0 without EFX).
ALuint ReverbSlot();
ALuint ReverbEffect();
// True when the context has EFX (filters, sends, air absorption).
bool HasEfx();

}  // namespace engine::al
