#pragma once
// Mastering of generated clips: every clip of a category is brought to the
// same loudness (EBU R128 integrated loudness, so a whistle and a footstep are
// levelled by how loud they sound, not by their peaks), its DC offset is
// removed, one-shots fade in from silence and fade out so that nothing ends
// mid-ring, and peaks stay below full scale.

#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine::synth {

enum class ClipCategory {
  Step,       // footsteps, paws, landing
  Impact,     // knocks, kicks, breaking, crashes
  Door,       // doors, hinges, latches, grates
  Mechanism,  // machines, sparks, engines, dragging
  Interface,  // beeps and jingles
  Voice,      // people
  Animal,     // dogs and other animals
  Sting,      // musical shocks: caught, spotted
  Music,      // songs and the ending
  Ambience,   // room tone, wind, the house settling
};

// The loudness every clip of the category is brought to, in LUFS.
float TargetLoudness(ClipCategory category);
std::string_view CategoryName(ClipCategory category);

// Integrated loudness in LUFS (EBU R128). A clip shorter than one 400 ms
// measuring block is measured as that block: padded with silence.
// -inf for silence.
double Loudness(const AudioClip& clip);

// DC offset: the mean sample value.
double DcOffset(const AudioClip& clip);

// Masters `clip` in place for `category`. Loops keep their seam: no fades,
// the DC offset is removed by subtracting the mean.
void Master(AudioClip& clip, ClipCategory category, bool loop);

}  // namespace engine::synth
