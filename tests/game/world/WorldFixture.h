#pragma once
// A small level for world-object tests: the player "FPSController", a
// "Canvas" for hint boxes, and whatever objects a test adds. Objects are JSON
// snippets; Item() makes a tappable object with a box collider.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/state/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"
#include "tests/harness/Harness.h"

namespace worldtest {

inline std::string Vec(engine::Vec3 v) {
  return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

// An object carrying a box collider and the component `type` (with extra
// fields as JSON members, e.g. R"("Lock": true)").
inline std::string Item(const std::string& name, const std::string& type, engine::Vec3 at = {},
                        const std::string& fields = "", const std::string& extra = "") {
  std::string comp = R"({"type": ")" + type + "\"" + (fields.empty() ? "" : ", " + fields) + "}";
  return R"({"name": ")" + name + R"(", "position": )" + Vec(at) +
         R"(, "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}, )" + comp + "]" +
         (extra.empty() ? "" : ", " + extra) + "}";
}

inline std::string Plain(const std::string& name, engine::Vec3 at = {}, const std::string& extra = "") {
  return R"({"name": ")" + name + R"(", "position": )" + Vec(at) + (extra.empty() ? "" : ", " + extra) + "}";
}

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::VariblesGlobalText::ApplyLanguage("English");
    h.SetFrameTime(0.01f);
  }

  // Loads the level with the player at `player` and the given objects.
  bool Load(const std::string& objects, engine::Vec3 player = {3, 0, 0}, const std::string& scene = "fixture") {
    std::string json = R"({"objects": [)" + Plain("FPSController", player, R"("tag": "Player")") + "," +
                       R"({"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}]})" +
                       (objects.empty() ? "" : "," + objects) + "]}";
    if (!h.LoadJson(json, scene)) return false;
    h.Step();
    return true;
  }

  engine::GameObject* Player() { return h.Find("FPSController"); }
  void MovePlayer(engine::Vec3 p) { Player()->transform().SetPosition(p); }
  engine::GameObject* Any(const std::string& name) { return h.world().FindIncludingInactive(name); }
  bool Exists(const std::string& name) { return h.Find(name) != nullptr; }
  int Count(const std::string& name) {
    int n = 0;
    for (const auto& o : h.world().objects())
      if (o->Alive() && !o->destroyPending() && o->name() == name) ++n;
    return n;
  }
  // The message on screen, or "" when no hint box shows.
  std::string Hint() { return Exists("infobox") ? game::VariblesGlobal::infoboxText : ""; }
  // Lets the hint box run out.
  void ClearHint() {
    if (engine::GameObject* box = h.Find("infobox")) h.world().DestroyImmediate(box);
  }

  harness::Harness h;
};

}  // namespace worldtest
