/*
 * Counts and logs each entry to and exit from a trigger volume; the counts are not registered as
 * fields, so registration passes nullptr.
 */
#include "samples/TriggerLogger.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace samples {

using namespace engine;

void TriggerLogger::OnTriggerEnter(GameObject& other) {
  ++enters;
  Log::Info("\"" + other.name() + "\" entered \"" + name() + "\"");
}

void TriggerLogger::OnTriggerExit(GameObject& other) {
  ++exits;
  Log::Info("\"" + other.name() + "\" left \"" + name() + "\"");
}

ENGINE_REGISTER_COMPONENT(TriggerLogger, nullptr);

}  // namespace samples
