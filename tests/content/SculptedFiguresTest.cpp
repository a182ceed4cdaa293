/*
 * Checks the sculpted bodies of the characters in three ways: the shape of the finished surface,
 * how its vertices follow the bones, and how a figure is stored in a folder and read back. Each
 * test instantiates a character and steps the world before asking its body for the figure. Figures
 * are cached for the whole process, so a test resets that cache before it starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/anim/SculptedBody.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Animator.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace {

struct FigureCase {
  const char* resource;
  float minHeight, maxHeight;
};

class SculptedFiguresTest : public ::testing::TestWithParam<FigureCase> {};

TEST_P(SculptedFiguresTest, IsOneClosedSurfaceWithinBudgetStandingOnTheFloor) {
  SculptedBody::ResetCache();
  World world(3);
  world.SetResources(std::make_shared<ContentLoader>(RIDORA_SOURCE_CONTENT_DIR));
  GameObject* o = world.Instantiate(GetParam().resource);
  ASSERT_NE(o, nullptr);
  world.Step(1.0f / 60);
  auto* body = o->GetComponent<SculptedBody>();
  ASSERT_NE(body, nullptr);
  const SculptedFigure* fig = body->figure();
  ASSERT_NE(fig, nullptr);
  EXPECT_TRUE(IsClosedSurface(fig->surface));
  EXPECT_LE(fig->surface.triangleCount(), 12000u);
  // The coarse copy for far away is closed too.
  EXPECT_TRUE(IsClosedSurface(fig->farSurface));
  EXPECT_LE(fig->farSurface.triangleCount(), static_cast<size_t>(body->farTriangleBudget));
  // The far copy must also use more than half its budget: with a budget of 1000, 501 to 1000
  // triangles pass, so cutting it down too far fails as well.
  EXPECT_GT(fig->farSurface.triangleCount(), static_cast<size_t>(body->farTriangleBudget) / 2);
  Bounds b = fig->surface.ComputeBounds();
  // Measured on the figure's own surface, where the floor is y = 0; the lowest point may be 3 cm
  // above or below it.
  EXPECT_NEAR(b.min().y, 0.0f, 0.03f);
  EXPECT_GE(b.max().y, GetParam().minHeight);
  EXPECT_LE(b.max().y, GetParam().maxHeight);
  // Only the sculpted meshes draw.
  ASSERT_FALSE(body->renderers().empty());
  for (MeshRenderer* r : body->renderers()) EXPECT_TRUE(r->isActiveAndEnabled());
  for (MeshRenderer* r : o->GetComponentsInChildren<MeshRenderer>()) {
    if (r->isActiveAndEnabled()) {
      // A renderer that is active but not one of the body's would draw over or through the
      // sculpted surface, so finding one fails.
      EXPECT_NE(std::find(body->renderers().begin(), body->renderers().end(), r), body->renderers().end())
          << r->gameObject().name();
    }
  }
}

TEST(SculptedFigureSkinningTest, RidorasAttackMovesHerRightHandNotHerFeet) {
  SculptedBody::ResetCache();
  World world(3);
  world.SetResources(std::make_shared<ContentLoader>(RIDORA_SOURCE_CONTENT_DIR));
  GameObject* o = world.Instantiate("Characters/Ridora");
  ASSERT_NE(o, nullptr);
  Animator* animator = o->GetComponent<Animator>();
  if (!animator) animator = o->AddComponent<Animator>();
  world.Step(1.0f / 60);
  auto* body = o->GetComponent<SculptedBody>();
  ASSERT_NE(body, nullptr);
  ASSERT_NE(body->figure(), nullptr);
  // Where the bones put the vertices (the reference the skinning shader follows).
  auto snapshot = [&] {
    // Filled renderer by renderer and vertex by vertex, in the same order as the rest positions,
    // so one index means one vertex in both lists.
    std::vector<Vec3> all;
    for (MeshRenderer* r : body->renderers())
      for (Vec3 p : SkinPositions(*r->sharedMesh(), body->pose()->bones)) all.push_back(p);
    return all;
  };
  std::vector<Vec3> rest;
  // Taken from the meshes themselves, before any bone is applied, so the distances below are from
  // the unposed shape.
  for (MeshRenderer* r : body->renderers())
    for (Vec3 p : r->sharedMesh()->positions) rest.push_back(p);
  animator->SetBool("attack", true);
  // One second, time for the attack pose to take hold before the vertices are read.
  for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);
  std::vector<Vec3> posed = snapshot();
  ASSERT_EQ(posed.size(), rest.size());
  // Her right hand hangs at her right side (+x), lowest of the arm; her feet
  // are the lowest vertices of all.
  float handMoved = 0, feetMoved = 0;
  for (size_t v = 0; v < rest.size(); ++v) {
    float d = Distance(rest[v], posed[v]);
    // A vertex at (0.3, 0.7, 0) counts as the hand, one at (0.3, 1.2, 0) does not. If nothing lay
    // in this band, handMoved would stay 0 and the test would fail.
    if (rest[v].x > 0.2f && rest[v].y < 0.95f && rest[v].y > 0.5f) handMoved = std::max(handMoved, d);
    if (rest[v].y < 0.08f) feetMoved = std::max(feetMoved, d);
  }
  EXPECT_GT(handMoved, 0.2f);
  EXPECT_LT(feetMoved, 0.01f);
}

TEST(SculptedFigureCacheTest, APreparedFigureIsKeptInTheCacheFolderAndReadBackNextRun) {
  const char* tmp = std::getenv("TEST_TMPDIR");
  std::filesystem::path folder = std::filesystem::path(tmp ? tmp : "/tmp") / "figure-cache";
  // A figure left here by an earlier run would be read back at once, and the first one would not
  // be freshly made. A missing folder is no error.
  std::filesystem::remove_all(folder);
  SculptedBody::ResetCache();
  SculptedBody::SetCacheFolder(folder.string());
  auto show = [](World& world) -> const SculptedFigure* {
    GameObject* o = world.Instantiate("Characters/Grandpa");
    world.Step(1.0f / 60);
    auto* body = o ? o->GetComponent<SculptedBody>() : nullptr;
    return body ? body->figure() : nullptr;
  };
  World world(3);
  world.SetResources(std::make_shared<ContentLoader>(RIDORA_SOURCE_CONTENT_DIR));
  // The second name stands for no rig: Prepare has to get past it, and the count of one file below
  // shows that it leaves nothing behind.
  SculptedBody::Prepare(world, {"Characters/Grandpa", "Characters/NoSuchRig"});
  const SculptedFigure* made = show(world);
  ASSERT_NE(made, nullptr);
  EXPECT_FALSE(made->fromFile);
  // Kept as a number, so that nothing looks through the old pointer once the cache has been reset.
  size_t triangles = made->surface.triangleCount();
  ASSERT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "one file for the figure";
  // A new run: nothing in memory, the file read instead of meshing.
  SculptedBody::ResetCache();
  World next(3);
  next.SetResources(std::make_shared<ContentLoader>(RIDORA_SOURCE_CONTENT_DIR));
  const SculptedFigure* read = show(next);
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->fromFile);
  EXPECT_EQ(read->surface.triangleCount(), triangles);
  // Folder and cache outlive this test, so both are put back for whichever test runs next in the
  // process.
  SculptedBody::SetCacheFolder("");
  SculptedBody::ResetCache();
}

INSTANTIATE_TEST_SUITE_P(Characters, SculptedFiguresTest,
                         ::testing::Values(FigureCase{"Characters/Ridora", 1.6f, 1.9f},
                                           FigureCase{"Characters/Grandpa", 1.75f, 2.15f},
                                           FigureCase{"Characters/Dog", 0.9f, 1.15f}),
                         [](const auto& p) {
                           std::string s = p.param.resource;
                           return s.substr(s.find('/') + 1);
                         });

}  // namespace
