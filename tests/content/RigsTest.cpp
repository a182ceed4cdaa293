/*
 * Drives character rigs through animator flags, steps the world and reads back pose weights and
 * bone rotations. Rotations are gathered in a map by object name, so two moments can be compared
 * bone by bone. The hand rig is also searched for the models it has to hold.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/anim/PoseRig.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Animator.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Local rotation of every bone a rig drives, by name.
std::map<std::string, Quat> BonePose(GameObject& root) {
  // Keyed by name alone: if two objects under the root share a name, the one visited later
  // replaces the earlier.
  std::map<std::string, Quat> out;
  // A lambda cannot call itself by name, so it is handed itself as the first argument.
  auto walk = [&out](auto& self, Transform& t) -> void {
    out[t.gameObject().name()] = t.localRotation();
    for (Transform* c : t.children()) self(self, *c);
  };
  walk(walk, root.transform());
  return out;
}

// Names found in only one of the maps are skipped; with none in common the result is 0.
float LargestChange(const std::map<std::string, Quat>& a, const std::map<std::string, Quat>& b) {
  float most = 0;
  for (const auto& [name, q] : a)
    if (auto it = b.find(name); it != b.end()) most = std::max(most, Angle(q, it->second));
  return most;
}

struct RigCase {
  const char* resource;
  std::vector<std::string> poses;
};

TEST(CharacterRigsTest, EveryPoseMovesTheLimbsAndExactlyOnePoseIsShown) {
  const RigCase cases[] = {
      {"Characters/Ridora", {"walk", "search", "idle", "attack", "die"}},
      {"Characters/Grandpa", {"walk", "search", "idle", "attack", "die"}},
      {"Characters/Dog", {"isIdle", "isWalking", "isWalking2", "isAttacking", "isEat", "die"}},
      {"Characters/FPSHand2", {"pistol", "keypos", "sawpos", "wood"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.resource);
    World world(3);
    world.SetResources(std::make_shared<ContentLoader>(RIDORA_SOURCE_CONTENT_DIR));
    GameObject* rigObject = world.Instantiate(c.resource);
    ASSERT_NE(rigObject, nullptr);
    Animator* animator = rigObject->GetComponent<Animator>();
    if (!animator) animator = rigObject->AddComponent<Animator>();
    PoseRig* rig = rigObject->GetComponent<PoseRig>();
    ASSERT_NE(rig, nullptr);
    std::map<std::string, Quat> previous = BonePose(*rigObject);
    for (const auto& pose : c.poses) {
      // Sets the wanted flag and clears the others in one pass, so the pose before it does not
      // stay switched on.
      for (const auto& other : c.poses) animator->SetBool(other, other == pose);
      for (int i = 0; i < 40; ++i) {
        // 0.02 a step at 60 steps a second is 1.2 units a second, 0.8 over the 40 steps.
        rigObject->transform().Translate({0, 0, 0.02f}, Space::World);  // moving, so walk cycles run
        world.Step(1.0f / 60);
      }
      EXPECT_EQ(rig->targetPose(), pose);
      int shown = 0;
      // Only a finished blend counts: two poses at half weight would give 0 shown, not 1.
      for (const auto& p : c.poses) shown += rig->Weight(p) > 0.999f;
      EXPECT_EQ(shown, 1) << pose;
      std::map<std::string, Quat> now = BonePose(*rigObject);
      EXPECT_GT(LargestChange(previous, now), 3.0f) << "pose " << pose << " moved nothing";
      // Each pose is measured against the one before it, the first against the rig as
      // instantiated.
      previous = now;
    }
  }
}

TEST(CharacterRigsTest, HandHoldsAModelForEveryItem) {
  World world(3);
  world.SetResources(std::make_shared<ContentLoader>(RIDORA_SOURCE_CONTENT_DIR));
  GameObject* hand = world.Instantiate("Characters/FPSHand2");
  ASSERT_NE(hand, nullptr);
  for (const char* model : {"FPS_axe", "FPS_tabcode", "FPS_crowbar", "FPS_keyDark", "FPS_keyGreen", "FPS_keyRed",
                            "FPS_knife", "FPS_kusachki", "FPS_molotok", "FPS_pistol", "FPS_saw", "FPS_screwdriver",
                            "FPS_wood", "FPS_canoe_paddle", "FPS_jerrycan", "FPS_keycar", "FPS_map", "FPS_meat",
                            "FPS_wheel", "FPS_wrench01", "FPS_textcode"})
    EXPECT_NE(world.Find(model), nullptr) << model;
}

}  // namespace
