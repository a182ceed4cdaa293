#pragma once
// A small play area for the player's scripts: the text table, the HUD canvas,
// a floor, the real player prefab and plain world copies of a few items.

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/harness/Harness.h"

namespace playertest {

inline std::string WorldCopy(const char* name, float x, float z) {
  return std::string(R"({"name": ")") + name + R"(", "position": [)" + std::to_string(x) + ", 0.2, " +
         std::to_string(z) + "]}";
}

// `extra` is appended to the object list (", {...}").
inline std::string PlayScene(std::string_view extra = "") {
  std::string scene = R"({"objects": [
    {"name": "TextTable", "components": [{"type": "VariblesGlobalText"}]},
    {"prefab": "UI/HUD", "name": "Canvas"},
    {"name": "Floor", "position": [0, -0.05, 0], "scale": [60, 0.1, 60], "components": [{"type": "BoxCollider"}]},
    {"prefab": "Player/FPSController", "name": "FPSController", "position": [0, 0.95, 0],
     "components": [{"type": "FirstPersonController",
       "m_MouseLook": {"clampVerticalRotation": true, "MinimumX": -90, "MaximumX": 90,
                       "smooth": false, "smoothTime": 5, "lockCursor": false}}]})";
  for (const char* name : {"gm_axe", "gm_Pistol", "gm_Saw", "gm_wood", "gm_wheel1", "gm_tabcode", "gm_meat",
                           "gm_molotok", "gm_jerrycan"})
    scene += ",\n    " + WorldCopy(name, 20.0f, 20.0f);
  scene += std::string(extra) + "\n  ]}";
  return scene;
}

// Objects of this name alive now (sounds remove themselves when done).
inline int CountNamed(engine::World& world, std::string_view name) {
  int n = 0;
  for (const auto& o : world.objects())
    if (o->Alive() && !o->destroyPending() && o->name() == name) ++n;
  return n;
}

inline bool Shown(harness::Harness& h, std::string_view name) {
  engine::GameObject* o = h.world().FindIncludingInactive(name);
  return o && o->activeInHierarchy();
}

}  // namespace playertest
