#pragma once
// Process-wide fields (class-wide fields of scripts, global records) register a
// reset function here so tests can put every one back to its start value.

#include <functional>
#include <string>

namespace engine {

class ProcessState {
 public:
  // Registers a function that restores some process-wide fields. Call from a
  // static initialiser; returns true so it can initialise a static bool.
  static bool RegisterReset(const std::string& name, std::function<void()> reset);
  // Runs every registered reset function.
  static void ResetAll();
};

}  // namespace engine
