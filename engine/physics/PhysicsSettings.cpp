/*
 * Copies one component's settings into its world's physics: gravity first, then each pair of layer
 * names turned into numbers and ignored. Apply adds ignored pairs to those already set, and a
 * malformed pair is logged and skipped.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

void PhysicsSettings::Apply() {
  PhysicsSystem& sys = PhysicsSystem::Of(world());
  sys.SetGravity(gravity);
  for (const std::string& pair : ignoredLayerPairs) {
    // "Player|Enemy" splits at position 6. A missing bar gives -1 for both, so it meets the same
    // warning as an unknown name.
    auto bar = pair.find('|');
    int a = bar == std::string::npos ? -1 : Layers::NameToLayer(pair.substr(0, bar));
    int b = bar == std::string::npos ? -1 : Layers::NameToLayer(pair.substr(bar + 1));
    if (a < 0 || b < 0) {
      Log::Warn("PhysicsSettings on \"" + name() + "\": \"" + pair +
                "\" is not a layer pair; write it as \"LayerA|LayerB\" with layer names.");
      continue;
    }
    sys.IgnoreLayerCollision(a, b, true);
  }
}

ENGINE_REGISTER_COMPONENT(PhysicsSettings, [](Fields<PhysicsSettings>& f) {
  f.Add("gravity", &PhysicsSettings::gravity);
  f.Add("ignoredLayerPairs", &PhysicsSettings::ignoredLayerPairs);
});

}  // namespace engine
