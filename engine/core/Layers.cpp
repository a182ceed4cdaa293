/*
 * Keeps one process-wide table of 32 layer names, where the index is the layer number and an empty
 * string marks an unnamed slot. Lookups go through Find; NameToLayer also writes to the table, and
 * the registered reset puts the built-in names back.
 */
#include "engine/core/Layers.h"

#include <array>

#include "engine/core/ProcessState.h"

namespace engine {
namespace {

std::array<std::string, 32> BuiltIns() {
  std::array<std::string, 32> n;
  n[Layers::kDefault] = "Default";
  n[Layers::kTransparentFX] = "TransparentFX";
  n[Layers::kIgnoreRaycast] = "Ignore Raycast";
  n[Layers::kWater] = "Water";
  n[Layers::kUI] = "UI";
  return n;
}

// A function-local static, so the table is filled on first use, whichever static initialiser asks
// first.
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = BuiltIns();
  return names;
}

[[maybe_unused]] const bool kReset = ProcessState::RegisterReset("engine.Layers", [] { Layers::ResetToBuiltIns(); });

}  // namespace

void Layers::ResetToBuiltIns() { Names() = BuiltIns(); }

int Layers::Find(std::string_view name) {
  if (name.empty()) return -1;
  auto& n = Names();
  for (int i = 0; i < 32; ++i)
    if (n[static_cast<size_t>(i)] == name) return i;
  return -1;
}

int Layers::NameToLayer(std::string_view name) {
  int found = Find(name);
  if (found >= 0 || name.empty()) return found;
  auto& n = Names();
  // Takes the lowest free slot: after a reset the first new name gets 8, the next 9. Unnamed slots
  // below 8 are not handed out.
  for (int i = 8; i < 32; ++i)
    if (n[static_cast<size_t>(i)].empty()) {
      n[static_cast<size_t>(i)] = std::string(name);
      return i;
    }
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer > 31) return "";
  return Names()[static_cast<size_t>(layer)];
}

unsigned Layers::Mask(std::initializer_list<std::string_view> names) {
  unsigned m = 0;
  for (auto name : names) {
    // Uses Find, so an unknown name adds no bit and no layer. Default and Water give 1 | 16 = 17.
    int l = Find(name);
    if (l >= 0) m |= 1u << l;
  }
  return m;
}

}  // namespace engine
