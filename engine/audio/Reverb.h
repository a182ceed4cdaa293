#pragma once
// Room sounds: the reverb presets a ReverbZone names, and the renderer's one
// reverb send, which glides from one room to the next as the listener walks.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The names a ReverbZone's `preset` may hold, in a stable order.
const std::vector<std::string>& ReverbPresetNames();
bool IsReverbPreset(std::string_view name);

// The reverb the listener hears: between `from` and `to` (preset names; empty
// is a dry open space) by `blend` 0..1, sent at `wet` 0..1. Does nothing while
// the renderer is not running or has no effects.
void ApplyReverb(std::string_view from, std::string_view to, float blend, float wet);

}  // namespace engine
