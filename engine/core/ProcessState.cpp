/*
 * Keeps reset functions in a map built on first use, so static initialisers can register in any
 * order; a repeated name replaces the earlier function.
 */
#include "engine/core/ProcessState.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, std::function<void()>>& Resets() {
  static std::map<std::string, std::function<void()>> resets;
  return resets;
}
}  // namespace

bool ProcessState::RegisterReset(const std::string& name, std::function<void()> reset) {
  Resets()[name] = std::move(reset);
  return true;
}

void ProcessState::ResetAll() {
  for (auto& [name, reset] : Resets()) reset();
}

}  // namespace engine
