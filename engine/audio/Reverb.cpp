/*
 * Sets the room sound on the reverb slot by morphing between two named presets. ApplyReverb looks
 * both names up in the table, Blend mixes their properties, Load writes the result to the effect
 * object, and attaching that effect to the slot makes it heard at the slot's gain. The slot and
 * effect come from al::ReverbSlot and al::ReverbEffect; when either is zero, ApplyReverb does
 * nothing.
 */
#include "engine/audio/Reverb.h"

#include <AL/efx-presets.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AlInternal.h"

namespace engine {

namespace {

struct Preset {
  const char* name;
  EFXEAXREVERBPROPERTIES p;
};

// Rooms of an old wooden house and its grounds.
const std::vector<Preset>& Presets() {
  static const std::vector<Preset> presets = {
      {"bedroom", EFX_REVERB_PRESET_WOODEN_SMALLROOM},
      {"room", EFX_REVERB_PRESET_WOODEN_MEDIUMROOM},
      {"corridor", EFX_REVERB_PRESET_WOODEN_LONGPASSAGE},
      {"cellar", EFX_REVERB_PRESET_STONEROOM},
      {"attic", EFX_REVERB_PRESET_WOODEN_LARGEROOM},
      {"yard", EFX_REVERB_PRESET_OUTDOORS_BACKYARD},
      {"shed", EFX_REVERB_PRESET_PREFAB_WORKSHOP},
  };
  return presets;
}

// Returns null for a name not in the table. The pointer stays valid because the table is a
// constant static that is not changed once built.
const EFXEAXREVERBPROPERTIES* Find(std::string_view name) {
  for (const auto& p : Presets())
    if (name == p.name) return &p.p;
  return nullptr;
}

// Mixes linearly: at t = 0.25, values of 1 and 3 give 1.5. Because r starts as a copy of a, the
// fields not mixed here, such as modulation, the reference frequencies and the decay limit flag,
// hold a's value at every t.
EFXEAXREVERBPROPERTIES Blend(const EFXEAXREVERBPROPERTIES& a, const EFXEAXREVERBPROPERTIES& b, float t) {
  auto mix = [t](float x, float y) { return x + (y - x) * t; };
  EFXEAXREVERBPROPERTIES r = a;
  r.flDensity = mix(a.flDensity, b.flDensity);
  r.flDiffusion = mix(a.flDiffusion, b.flDiffusion);
  r.flGain = mix(a.flGain, b.flGain);
  r.flGainHF = mix(a.flGainHF, b.flGainHF);
  r.flGainLF = mix(a.flGainLF, b.flGainLF);
  r.flDecayTime = mix(a.flDecayTime, b.flDecayTime);
  r.flDecayHFRatio = mix(a.flDecayHFRatio, b.flDecayHFRatio);
  r.flDecayLFRatio = mix(a.flDecayLFRatio, b.flDecayLFRatio);
  r.flReflectionsGain = mix(a.flReflectionsGain, b.flReflectionsGain);
  r.flReflectionsDelay = mix(a.flReflectionsDelay, b.flReflectionsDelay);
  r.flLateReverbGain = mix(a.flLateReverbGain, b.flLateReverbGain);
  r.flLateReverbDelay = mix(a.flLateReverbDelay, b.flLateReverbDelay);
  r.flEchoTime = mix(a.flEchoTime, b.flEchoTime);
  r.flEchoDepth = mix(a.flEchoDepth, b.flEchoDepth);
  r.flAirAbsorptionGainHF = mix(a.flAirAbsorptionGainHF, b.flAirAbsorptionGainHF);
  r.flRoomRolloffFactor = mix(a.flRoomRolloffFactor, b.flRoomRolloffFactor);
  return r;
}

// The effect's own type decides which parameter set applies, since the constants of one are not
// meant for the other. The plain reverb has no low-frequency gain or decay ratio, echo, modulation
// or reference frequencies, so those are left out there. The pan vectors are sent in neither case.
void Load(ALuint fx, const EFXEAXREVERBPROPERTIES& p) {
  ALint type = AL_EFFECT_NULL;
  alGetEffecti(fx, AL_EFFECT_TYPE, &type);
  if (type == AL_EFFECT_EAXREVERB) {
    alEffectf(fx, AL_EAXREVERB_DENSITY, p.flDensity);
    alEffectf(fx, AL_EAXREVERB_DIFFUSION, p.flDiffusion);
    alEffectf(fx, AL_EAXREVERB_GAIN, p.flGain);
    alEffectf(fx, AL_EAXREVERB_GAINHF, p.flGainHF);
    alEffectf(fx, AL_EAXREVERB_GAINLF, p.flGainLF);
    alEffectf(fx, AL_EAXREVERB_DECAY_TIME, p.flDecayTime);
    alEffectf(fx, AL_EAXREVERB_DECAY_HFRATIO, p.flDecayHFRatio);
    alEffectf(fx, AL_EAXREVERB_DECAY_LFRATIO, p.flDecayLFRatio);
    alEffectf(fx, AL_EAXREVERB_REFLECTIONS_GAIN, p.flReflectionsGain);
    alEffectf(fx, AL_EAXREVERB_REFLECTIONS_DELAY, p.flReflectionsDelay);
    alEffectf(fx, AL_EAXREVERB_LATE_REVERB_GAIN, p.flLateReverbGain);
    alEffectf(fx, AL_EAXREVERB_LATE_REVERB_DELAY, p.flLateReverbDelay);
    alEffectf(fx, AL_EAXREVERB_ECHO_TIME, p.flEchoTime);
    alEffectf(fx, AL_EAXREVERB_ECHO_DEPTH, p.flEchoDepth);
    alEffectf(fx, AL_EAXREVERB_MODULATION_TIME, p.flModulationTime);
    alEffectf(fx, AL_EAXREVERB_MODULATION_DEPTH, p.flModulationDepth);
    alEffectf(fx, AL_EAXREVERB_AIR_ABSORPTION_GAINHF, p.flAirAbsorptionGainHF);
    alEffectf(fx, AL_EAXREVERB_HFREFERENCE, p.flHFReference);
    alEffectf(fx, AL_EAXREVERB_LFREFERENCE, p.flLFReference);
    alEffectf(fx, AL_EAXREVERB_ROOM_ROLLOFF_FACTOR, p.flRoomRolloffFactor);
    alEffecti(fx, AL_EAXREVERB_DECAY_HFLIMIT, p.iDecayHFLimit);
  } else {
    alEffectf(fx, AL_REVERB_DENSITY, p.flDensity);
    alEffectf(fx, AL_REVERB_DIFFUSION, p.flDiffusion);
    alEffectf(fx, AL_REVERB_GAIN, p.flGain);
    alEffectf(fx, AL_REVERB_GAINHF, p.flGainHF);
    alEffectf(fx, AL_REVERB_DECAY_TIME, p.flDecayTime);
    alEffectf(fx, AL_REVERB_DECAY_HFRATIO, p.flDecayHFRatio);
    alEffectf(fx, AL_REVERB_REFLECTIONS_GAIN, p.flReflectionsGain);
    alEffectf(fx, AL_REVERB_REFLECTIONS_DELAY, p.flReflectionsDelay);
    alEffectf(fx, AL_REVERB_LATE_REVERB_GAIN, p.flLateReverbGain);
    alEffectf(fx, AL_REVERB_LATE_REVERB_DELAY, p.flLateReverbDelay);
    alEffectf(fx, AL_REVERB_AIR_ABSORPTION_GAINHF, p.flAirAbsorptionGainHF);
    alEffectf(fx, AL_REVERB_ROOM_ROLLOFF_FACTOR, p.flRoomRolloffFactor);
    alEffecti(fx, AL_REVERB_DECAY_HFLIMIT, p.iDecayHFLimit);
  }
}

}  // namespace

// Built once, in table order, from the same table Find searches, so each listed name also passes
// IsReverbPreset.
const std::vector<std::string>& ReverbPresetNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const auto& p : Presets()) v.emplace_back(p.name);
    return v;
  }();
  return names;
}

bool IsReverbPreset(std::string_view name) { return Find(name) != nullptr; }

void ApplyReverb(std::string_view from, std::string_view to, float blend, float wet) {
  ALuint slot = al::ReverbSlot(), fx = al::ReverbEffect();
  if (!slot || !fx) return;
  const EFXEAXREVERBPROPERTIES* a = Find(from);
  const EFXEAXREVERBPROPERTIES* b = Find(to);
  // A blend that is not finite counts as fully arrived at `to`, and such a wet level as silence.
  // The test comes before the clamp because NaN would pass through it.
  blend = std::isfinite(blend) ? std::clamp(blend, 0.0f, 1.0f) : 1.0f;
  wet = std::isfinite(wet) ? std::clamp(wet, 0.0f, 1.0f) : 0.0f;
  // An open space has no room: the send fades out instead of morphing.
  float gain = wet;
  if (!a && !b) {
    // The effect stays attached; only the slot's level drops to zero.
    alAuxiliaryEffectSlotf(slot, AL_EFFECTSLOT_GAIN, 0.0f);
    return;
  }
  // With one room known, its properties stand on both sides and only the level moves: wet 0.8 and
  // blend 0.25 give 0.2 when entering it and 0.6 when leaving it.
  if (!a) a = b, gain *= blend;
  else if (!b) b = a, gain *= 1.0f - blend;
  Load(fx, Blend(*a, *b, blend));
  // Attach again after each Load: until then the slot plays its earlier copy.
  alAuxiliaryEffectSloti(slot, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(fx));  // slots copy the effect
  alAuxiliaryEffectSlotf(slot, AL_EFFECTSLOT_GAIN, gain);
}

}  // namespace engine
