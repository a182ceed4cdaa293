#pragma once
// The head-related filters the renderer uses, cut short. OpenAL Soft's data
// set has 32-tap filters; the renderer's work grows with their length (each
// voice of its own is filtered for both ears, and the shared field's decode is
// a filter as long as the taps plus the widest delay between the ears), so we
// hand it the same set with the filters cut to kTaps: the delays between the
// ears and the level at each ear stay as measured, only the fine detail of the
// spectrum (the head's and ears' colouring at 2-16 kHz) is smoothed a little.
//
// The library finds data sets only on disk, through its configuration: Install
// writes the short set and a configuration naming its folder into our cache
// folder and points the library at it, before the library first starts. The
// same configuration keeps the library from loading sound card drivers we never
// use (we render through its loopback device).

#include <cstdint>
#include <string>
#include <vector>

namespace engine::hrtf {

constexpr int kTaps = 16;

// `data` (a data set in the library's "MinPHR02" format) with every filter cut
// to `taps`, the last few tapered so the cut does not ring. Empty when `data`
// is not such a set or its filters are not longer than `taps`.
std::vector<uint8_t> Shorten(const std::vector<uint8_t>& data, int taps);

// Once a process, before the renderer starts: writes the short set made from
// the installed one (package libopenal-data) and tells the library where it
// is. Returns the name the library lists it under, or "" when there is none
// (the library then uses its own set, at full length).
std::string Install();

}  // namespace engine::hrtf
