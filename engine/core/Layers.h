#pragma once
// Named object layers (0..31). The built-in names are fixed; content may add
// more names, which take the free slots from 8 upwards.

#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int kDefault = 0;
  static constexpr int kTransparentFX = 1;
  static constexpr int kIgnoreRaycast = 2;
  static constexpr int kWater = 4;
  static constexpr int kUI = 5;

  // Index of a layer name, adding it if new; -1 when all 32 are taken or the name is empty.
  static int NameToLayer(std::string_view name);
  // Index of a known layer name, or -1.
  static int Find(std::string_view name);
  static std::string LayerToName(int layer);
  // Bit mask of the named layers.
  static unsigned Mask(std::initializer_list<std::string_view> names);
  // Every layer but "Ignore Raycast".
  static constexpr unsigned kDefaultCastMask = ~(1u << kIgnoreRaycast);
  static void ResetToBuiltIns();
};

}  // namespace engine
