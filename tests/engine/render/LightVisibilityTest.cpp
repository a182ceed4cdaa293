// Which lights reach which things past the walls: rays from the light to the
// sides of a thing, against the still solid boxes of the world.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "SceneBuilder.h"
#include "engine/render/Frustum.h"
#include "engine/render/LightPacking.h"
#include "engine/render/LightVisibility.h"
#include "engine/render/RenderSystem.h"

using namespace engine;
using namespace rendertest;

namespace {

constexpr uint8_t kMinusX = 1u << 1, kPlusY = 1u << 2;

// Room A (x < 0) with the lamp, room B (x > 0) with a crate, and what stands between.
struct Between {
  std::string name;
  void (*build)(World&);
  Vec3 light;
  bool directional;
  uint8_t sides;  // of the crate, lit
};

void PrintTo(const Between& b, std::ostream* os) { *os << b.name; }

void Nothing(World&) {}
void Wall(World& w) { AddMesh(w, "Wall", "box", {0, 1.5f, 0}, {0.2f, 3, 6}, {1, 1, 1, 1}); }
void WallWithDoorway(World& w) {
  AddMesh(w, "WallLeft", "box", {0, 1.5f, -1.75f}, {0.2f, 3, 2.5f}, {1, 1, 1, 1});
  AddMesh(w, "WallRight", "box", {0, 1.5f, 1.75f}, {0.2f, 3, 2.5f}, {1, 1, 1, 1});
}
void TurnedWall(World& w) {
  AddMesh(w, "Wall", "box", {0, 1.5f, 0}, {0.2f, 3, 8}, {1, 1, 1, 1})->transform().SetRotation(Quat::Euler(0, 30, 0));
}
void GlassWall(World& w) { AddMesh(w, "Glass", "box", {0, 1.5f, 0}, {0.2f, 3, 6}, {0.5f, 0.5f, 1, 0.3f}); }
void LampInItsFitting(World& w) { AddMesh(w, "Shade", "box", {-2, 2, 0}, {0.6f, 0.6f, 0.6f}, {1, 1, 1, 1}); }
void Roof(World& w) { AddMesh(w, "Roof", "box", {2, 3, 0}, {6, 0.2f, 6}, {1, 1, 1, 1}); }
void RoofWithSkylight(World& w) {
  AddMesh(w, "RoofWest", "box", {-0.25f, 3, 0}, {3.5f, 0.2f, 6}, {1, 1, 1, 1});
  AddMesh(w, "RoofEast", "box", {3.75f, 3, 0}, {2.5f, 0.2f, 6}, {1, 1, 1, 1});
}

class LightVisibilitySetups : public ::testing::TestWithParam<Between> {};

TEST_P(LightVisibilitySetups, LightsTheSidesItSees) {
  const Between& s = GetParam();
  World w;
  s.build(w);
  MeshRenderer* crate = AddMesh(w, "Crate", "box", {2, 0.5f, 0}, {1, 1, 1}, {1, 1, 1, 1});
  LightVisibility v;
  v.BeginFrame(w.GetSystem<RenderSystem>(), 1);
  Vec3 light = s.directional ? s.light.Normalized() : s.light;
  EXPECT_EQ(v.SidesLit(crate->worldBounds(), light, s.directional, 8, crate), s.sides);
}

INSTANTIATE_TEST_SUITE_P(
    LampAndMoon, LightVisibilitySetups,
    ::testing::Values(Between{"LampWithNothingBetween", Nothing, {-2, 2, 0}, false, kMinusX | kPlusY},
                      Between{"LampBehindAWall", Wall, {-2, 2, 0}, false, 0},
                      Between{"LampThroughADoorway", WallWithDoorway, {-2, 2, 0}, false, kMinusX | kPlusY},
                      Between{"LampBehindATurnedWall", TurnedWall, {-2, 2, 0}, false, 0},
                      Between{"LampBehindGlass", GlassWall, {-2, 2, 0}, false, kMinusX | kPlusY},
                      Between{"LampInsideItsShade", LampInItsFitting, {-2, 2, 0}, false, kMinusX | kPlusY},
                      Between{"MoonOverARoof", Roof, {-0.3f, 2, 0}, true, 0},
                      Between{"MoonThroughASkylight", RoofWithSkylight, {-0.3f, 2, 0}, true, kPlusY}),
    [](const ::testing::TestParamInfo<Between>& p) { return p.param.name; });

// The frame's light pack over everything near the origin, as the renderer makes it.
void Pack(World& w, LightPack& pack) {
  Mat4 viewProj = Mat4::TRS({0, 0, 0}, Quat::Identity(), {0.01f, 0.01f, 0.01f});
  PackLights(w.GetSystem<RenderSystem>(), Frustum::FromMatrix(viewProj), {0, 1, -5}, pack);
}

// A door that swings open lets the lamp through at once; left standing open,
// it blocks again where it now stands.
TEST(LightVisibilityTest, DoorOpeningLetsTheLampThroughAndBlocksAgainOnceStill) {
  World w;
  WallWithDoorway(w);
  MeshRenderer* door = AddMesh(w, "Door", "box", {0, 1.5f, 0}, {0.1f, 3, 1.0f}, {1, 1, 1, 1});
  MeshRenderer* crate = AddMesh(w, "Crate", "box", {2, 0.5f, 0}, {1, 1, 1}, {1, 1, 1, 1});
  AddLight(w, "Lamp", LightType::Point, {-2, 2, 0}, {-2, 2, 0}, {1, 1, 1, 1}, 1, 8);
  LightPack pack;
  Pack(w, pack);
  ASSERT_EQ(pack.count, 1);
  RenderSystem& system = w.GetSystem<RenderSystem>();
  LightVisibility v;
  long frame = 1;
  auto reaching = [&] {
    v.BeginFrame(system, frame++);
    return v.Reaching(pack, *crate, crate->worldBounds(), true, {1, 3, -3}, 1u);
  };
  EXPECT_EQ(reaching(), 0u) << "the closed door blocks";
  EXPECT_EQ(v.blockers(), 4u) << "two walls, the door and the crate";
  door->transform().SetPosition({-0.5f, 1.5f, 0.5f});
  door->transform().SetRotation(Quat::Euler(0, 90, 0));
  EXPECT_EQ(reaching(), 1u) << "the door is open";
  EXPECT_EQ(v.blockers(), 3u) << "a moving door blocks nothing";
  for (long k = 0; k < LightVisibility::kStillFrames; ++k) reaching();
  EXPECT_EQ(v.blockers(), 4u) << "the door stands still again";
  EXPECT_EQ(reaching(), 1u);
}

// The answer for a thing goes with its place: moved into the lamp's room it is lit.
TEST(LightVisibilityTest, ThingCarriedIntoTheLampsRoomIsLit) {
  World w;
  Wall(w);
  MeshRenderer* crate = AddMesh(w, "Crate", "box", {2, 0.5f, 0}, {1, 1, 1}, {1, 1, 1, 1});
  AddLight(w, "Lamp", LightType::Point, {-2, 2, 0}, {-2, 2, 0}, {1, 1, 1, 1}, 1, 8);
  LightPack pack;
  Pack(w, pack);
  LightVisibility v;
  RenderSystem& system = w.GetSystem<RenderSystem>();
  v.BeginFrame(system, 1);
  EXPECT_EQ(v.Reaching(pack, *crate, crate->worldBounds(), false, {}, 1u), 0u);
  crate->transform().SetPosition({-2, 0.5f, 1});
  v.BeginFrame(system, 2);
  EXPECT_EQ(v.Reaching(pack, *crate, crate->worldBounds(), false, {}, 1u), 1u);
}

// Of a wall, only the sides the camera sees count: a lamp lights the side of
// its own room, which a camera in the other room does not see.
TEST(LightVisibilityTest, WallCountsOnlyTheSideTheCameraSees) {
  World w;
  MeshRenderer* wall = AddMesh(w, "Wall", "box", {0, 1.5f, 0}, {0.2f, 3, 6}, {1, 1, 1, 1});
  AddLight(w, "Lamp", LightType::Point, {-2, 2, 0}, {-2, 2, 0}, {1, 1, 1, 1}, 1, 8);
  LightPack pack;
  Pack(w, pack);
  LightVisibility v;
  v.BeginFrame(w.GetSystem<RenderSystem>(), 1);
  EXPECT_EQ(v.Reaching(pack, *wall, wall->worldBounds(), true, {-3, 1, 0}, 1u), 1u) << "seen from the lamp's room";
  EXPECT_EQ(v.Reaching(pack, *wall, wall->worldBounds(), true, {3, 1, 0}, 1u), 0u) << "seen from the other room";
}

}  // namespace
