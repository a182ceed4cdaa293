#pragma once
// Textures made by code, by name. Each is square, tiles seamlessly and carries
// its own colours (the material colour tints it): "wood", "planks", "plaster",
// "wallpaper", "tiles", "grass", "noise", "brick", "concrete", "metal", "dirt",
// "fabric", "checker".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Known texture names, in a fixed order.
const std::vector<std::string>& ProceduralTextureNames();
bool IsProceduralTexture(std::string_view name);
// RGBA8 pixels (size * size * 4, row 0 at v = 0). False for an unknown name.
bool GenerateProceduralTexture(std::string_view name, int size, std::vector<uint8_t>& rgba);

}  // namespace engine
