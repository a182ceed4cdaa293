// The shaped furniture and the car: every shape is a closed surface, and each
// piece keeps within a triangle and draw budget (the house is drawn by a
// software rasteriser on many machines).
#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentLoader.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/ShapeMesh.h"
#include "engine/sculpt/Sculpt.h"

namespace {

// One row of the budget table. Both limits are inclusive, so a table of 2000 triangles in one draw
// passes, and a second visible renderer fails it.
struct PropBudget {
  const char* resource;
  size_t triangles;  // every mesh drawn for one of it
  size_t draws;      // mesh renderers that show
};

class PropMeshTest : public ::testing::TestWithParam<PropBudget> {};

// Closedness is judged on each shape rebuilt by itself, the budget on what the renderers of the
// whole piece hold after a step.
TEST_P(PropMeshTest, ShapesAreClosedAndWithinBudget) {
  engine::ProcessState::ResetAll();
  engine::World w(1);
  w.SetResources(std::make_shared<engine::ContentLoader>(RIDORA_SOURCE_CONTENT_DIR));
  engine::GameObject* prop = w.Instantiate(GetParam().resource);
  ASSERT_NE(prop, nullptr);
  // One step before anything is read, so that what the components set up while the world runs is
  // counted too.
  w.Step(1.0f / 60);
  const auto shaped = prop->GetComponentsInChildren<engine::ShapeMesh>();
  ASSERT_FALSE(shaped.empty()) << "built from boxes only";
  for (const engine::ShapeMesh* s : shaped)
    for (size_t i = 0; i < s->shapes.size(); ++i) {
      engine::MeshData m = engine::ShapeMesh::BuildShape(s->shapes[i]);
      EXPECT_FALSE(m.empty()) << s->gameObject().name() << " shape " << i << " (" << s->shapes[i].shape << ")";
      // Corners within 0.0001 of each other are joined first; otherwise a seam whose points are
      // stored twice would count as an open edge.
      EXPECT_TRUE(engine::IsClosedSurface(engine::WeldByPosition(m, 1e-4f)))
          << s->gameObject().name() << " shape " << i << " (" << s->shapes[i].shape << ") is not closed";
    }
  size_t triangles = 0, draws = 0;
  for (const engine::MeshRenderer* r : prop->GetComponentsInChildren<engine::MeshRenderer>()) {
    if (!r->enabled()) continue;
    ++draws;
    // Counted per renderer: a mesh shared by two renderers adds its triangles twice, and a
    // renderer without a mesh still costs a draw.
    if (auto mesh = r->sharedMesh()) triangles += mesh->triangleCount();
  }
  EXPECT_LE(triangles, GetParam().triangles);
  EXPECT_LE(draws, GetParam().draws);
}

INSTANTIATE_TEST_SUITE_P(
    Furniture, PropMeshTest,
    ::testing::Values(PropBudget{"House/Fridge", 2500, 4}, PropBudget{"House/Stove", 4000, 7},
                      PropBudget{"House/Cupboard", 2500, 6}, PropBudget{"House/Table", 2000, 1},
                      PropBudget{"House/Chair", 1500, 1}, PropBudget{"House/SideTable", 1500, 3},
                      PropBudget{"House/Bed", 3000, 3}, PropBudget{"House/Wardrobe", 2500, 3},
                      PropBudget{"House/Sofa", 4000, 2}, PropBudget{"House/CarBody", 5000, 8},
                      PropBudget{"House/CarWheel", 1500, 2}, PropBudget{"House/Bathtub", 2000, 3},
                      PropBudget{"House/RockingChair", 2000, 2}),
    [](const auto& p) {
      // Test names may not hold a slash, so "House/Fridge" becomes "Fridge"; the part after the
      // slash must therefore differ between rows.
      std::string name = p.param.resource;
      return name.substr(name.find('/') + 1);
    });

}  // namespace
