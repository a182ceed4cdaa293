// Large carried items (the wheel, the jerrycan, the plank) are held low and to
// the side: the floor straight ahead, where the player walks, stays in view.
// Each item's pieces are projected through the player's camera in the real
// playground scene with the real hand and its pose.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/state/VariblesGlobal.h"
#include "tests/harness/Harness.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr Vec2 kScreen{1280, 720};

struct ScreenRect {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;  // pixels, origin bottom-left
  void Add(Vec3 p) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  bool Overlaps(const ScreenRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Where the hand model's pieces land on the screen: every corner of every
// piece's mesh bounds, placed by the piece and seen through the active camera.
ScreenRect OnScreen(engine::World& world, const engine::GameObject& model) {
  ScreenRect rect;
  const engine::Camera* camera = engine::Camera::Active(world);
  for (const auto* piece : model.GetComponentsInChildren<engine::MeshRenderer>()) {
    const auto mesh = piece->sharedMesh();
    if (!mesh) continue;
    const engine::Bounds b = mesh->ComputeBounds();
    for (int c = 0; c < 8; ++c) {
      const Vec3 corner{c & 1 ? b.extents.x : -b.extents.x, c & 2 ? b.extents.y : -b.extents.y,
                        c & 4 ? b.extents.z : -b.extents.z};
      rect.Add(camera->WorldToScreenPoint(piece->transform().TransformPoint(b.center + corner), kScreen));
    }
  }
  return rect;
}

struct HeldItem {
  const char* selectObject;  // the carried item's hand name
  const char* handModel;
};

class HeldItems : public ::testing::TestWithParam<HeldItem> {};

TEST_P(HeldItems, LeaveTheFloorAheadInView) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("playground"));
  h.StepSeconds(0.5f);
  game::VariblesGlobal::SelectObject = GetParam().selectObject;
  h.StepSeconds(1.0f);  // the pose has blended in
  const engine::GameObject* model = h.Find(GetParam().handModel);
  ASSERT_NE(model, nullptr) << GetParam().handModel << " is not shown";

  const ScreenRect item = OnScreen(h.world(), *model);
  // the middle fifth of the width, from a little below the crosshair down to near the bottom
  const ScreenRect ahead{kScreen.x * 0.4f, kScreen.y * 0.1f, kScreen.x * 0.6f, kScreen.y * 0.45f};
  EXPECT_FALSE(item.Overlaps(ahead)) << GetParam().handModel << " covers x " << item.x0 << ".." << item.x1
                                     << ", y " << item.y0 << ".." << item.y1 << " of the floor ahead";
  EXPECT_LT(item.y1, kScreen.y * 0.5f) << "held below the crosshair";
}

INSTANTIATE_TEST_SUITE_P(Large, HeldItems,
                         ::testing::Values(HeldItem{"wheel1", "FPS_wheel"}, HeldItem{"jerrycan", "FPS_jerrycan"},
                                           HeldItem{"Wood", "FPS_wood"}),
                         [](const auto& p) { return std::string(p.param.handModel); });

}  // namespace
