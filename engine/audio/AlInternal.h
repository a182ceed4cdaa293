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

// The library buffer holding `clip` (uploaded on first use, kept while the
// clip lives). 0 when the renderer is not running or the clip is empty.
// `stereo`: the same sound on two channels, for voices played straight to the
// ears (no HRTF, no panning).
ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip, bool stereo = false);
// The reverb send every 3D voice feeds (0 without EFX).
ALuint ReverbSlot();
ALuint ReverbEffect();
// True when the context has EFX (filters, sends, air absorption).
bool HasEfx();

}  // namespace engine::al
