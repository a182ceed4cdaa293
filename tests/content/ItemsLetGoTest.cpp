// An item let go facing the yard fence lies on the player's side of it, clear
// enough that the crosshair aimed at it from where the player stands meets the
// item, not the fence: the items' drop offsets lie along the world's axes, and
// towards a fence they would carry the item into it.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/WorldPointer.h"
#include "engine/render/Camera.h"
#include "game/player/FirstPersonController.h"
#include "game/state/VariblesGlobal.h"
#include "tests/harness/Harness.h"

namespace {

using engine::Vec3;
using game::VariblesGlobal;

struct LetGoCase {
  const char* name;
  const char* handName;
  const char* worldCopy;
  Vec3 standAt;  // a step from the fence, facing it
  float yaw;
};

class LetGoByTheFence : public ::testing::TestWithParam<LetGoCase> {};

TEST_P(LetGoByTheFence, TheCrosshairMeetsTheItemNotTheFence) {
  const LetGoCase c = GetParam();
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("game"));
  h.StepSeconds(15.0f);  // the opening is over
  engine::GameObject* player = h.Find("FPSController");
  engine::GameObject* item = h.world().FindIncludingInactive(c.worldCopy);
  ASSERT_TRUE(player && item);
  auto* controller = player->GetComponent<engine::CharacterController>();
  controller->SetEnabled(false);
  player->transform().SetPosition(c.standAt);
  player->transform().SetEulerAngles({0, c.yaw, 0});
  controller->SetEnabled(true);
  const engine::Camera* camera = engine::Camera::Active(h.world());
  ASSERT_NE(camera, nullptr);
  camera->transform().SetLocalEulerAngles({20, 0, 0});  // looking a little down, at the fence
  player->GetComponent<game::FirstPersonController>()->m_MouseLook.Init(player->transform(), camera->transform());
  item->SetActive(false);  // what the pick-up does
  VariblesGlobal::SelectObject = c.handName;
  h.Step(3);
  VariblesGlobal::SelectObject.clear();
  VariblesGlobal::ActionDropDown = 1;
  h.Step(2);
  ASSERT_TRUE(item->activeInHierarchy());

  const Vec3 eye = camera->transform().position();
  const auto* box = item->GetComponent<engine::BoxCollider>();
  const Vec3 aim = item->transform().TransformPoint(box ? box->center : Vec3{});
  engine::GameObject* seen = engine::WorldPointer::Of(h.world()).Target(engine::Ray{eye, (aim - eye).Normalized()});
  EXPECT_EQ(seen ? seen->name() : "<nothing>", c.worldCopy)
      << "let go at (" << item->transform().position().x << ", " << item->transform().position().z << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Items, LetGoByTheFence,
    ::testing::Values(LetGoCase{"sawAtTheSouthFence", "Saw", "gm_Saw", {-80.0f, 0.98f, -103.3f}, 180.0f},
                      LetGoCase{"boardAtTheSouthFence", "Wood", "gm_wood", {-80.0f, 0.98f, -103.3f}, 180.0f},
                      LetGoCase{"axeAtTheEastFence", "Axe", "gm_axe", {-56.7f, 0.98f, -80.0f}, 90.0f},
                      LetGoCase{"crowbarAtTheNorthFence", "Crowbar", "gm_crowbar", {-70.0f, 0.98f, -65.7f}, 0.0f}),
    [](const ::testing::TestParamInfo<LetGoCase>& p) { return std::string(p.param.name); });

}  // namespace
