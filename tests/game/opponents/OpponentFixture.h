#pragma once
// A small level for the opponent tests: a floor the navigation bakes on, the
// spawn point, the skull counter under a canvas, a player stand-in shaped like
// the real player (body on "Ignore Raycast", a "PlayerHead" collider the sight
// ray hits) and any opponents and extra objects a test adds.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "tests/harness/Harness.h"

namespace oppfix {

// (built by appending: GCC 12 warns falsely about "[" + std::string)
inline std::string Vec(engine::Vec3 v) {
  std::string s = "[";
  s += std::to_string(v.x);
  s += ", ";
  s += std::to_string(v.y);
  s += ", ";
  s += std::to_string(v.z);
  s += "]";
  return s;
}

// The player stand-in at `at`.
inline std::string PlayerJson(engine::Vec3 at) {
  return R"({"name": "FPSController", "tag": "Player", "layer": "Ignore Raycast", "position": )" + Vec(at) +
         R"(, "components": [{"type": "CharacterController", "height": 1.8, "radius": 0.4}, {"type": "NavMeshIgnore"}],
     "children": [{"name": "PlayerHead", "tag": "PlayerHead", "layer": "PlayerHead", "position": [0, 0.15, 0],
                   "components": [{"type": "CapsuleCollider", "radius": 0.3, "height": 1.4}]}]})";
}

// An opponent prefab instance; `speed` < 0 keeps the prefab's agent speed.
inline std::string OpponentJson(const char* prefab, engine::Vec3 at, float speed = -1.0f) {
  const char* name = std::string_view(prefab) == "Ridora" ? "GrandMA" : "GrandPA";
  std::string json = std::string(R"({"prefab": "Opponents/)") + prefab + R"(", "name": ")" + name +
                     R"(", "position": )" + Vec(at);
  if (speed >= 0.0f)
    json += R"(, "components": [{"type": "NavMeshAgent", "speed": )" + std::to_string(speed) + "}]";
  return json + "}";
}

inline std::string WallJson(const char* name, engine::Vec3 at, engine::Vec3 size) {
  return std::string(R"({"name": ")") + name + R"(", "position": )" + Vec(at) +
         R"(, "components": [{"type": "BoxCollider", "size": )" + Vec(size) + "}]}";
}

inline std::string MarkerJson(const char* name, engine::Vec3 at) {
  return std::string(R"({"name": ")") + name + R"(", "position": )" + Vec(at) + "}";
}

// The level around `extra` (comma-separated objects).
inline std::string LevelJson(engine::Vec3 playerAt, const std::string& extra) {
  return R"({"objects": [
    {"name": "Floor", "position": [0, -0.05, 0], "components": [{"type": "BoxCollider", "size": [40, 0.1, 40]}]},
    {"name": "SpawnPoint", "position": [-15, 1, -15]},
    {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
      {"name": "IcoSkullText", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "0"}]}]},
    )" + PlayerJson(playerAt) +
         (extra.empty() ? "" : ",\n" + extra) + "\n]}";
}

inline engine::GameObject* Player(harness::Harness& h) { return h.world().FindIncludingInactive("FPSController"); }

inline void PutPlayer(harness::Harness& h, engine::Vec3 at) { Player(h)->transform().SetPosition(at); }

}  // namespace oppfix
