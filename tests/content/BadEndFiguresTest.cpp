// The bad endings show the opponents as their sculpted figures, in the hall
// where the camera looks: Ridora in hers, Grandpa and his dogs in his. The
// camera, pushed and left to physics near the end, lands on the floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/SculptedBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshRenderer.h"
#include "game/state/VariblesGlobal.h"
#include "tests/harness/Harness.h"

namespace {

using namespace engine;

struct EndingCase {
  const char* name;
  int number;
  std::vector<std::string> figures;  // objects holding a sculpted character
};

class BadEndFiguresTest : public ::testing::TestWithParam<EndingCase> {};

// True when a sculpted body under `o` draws, only its own meshes draw, and
// they are inside the camera's view no farther than `reach`.
bool SeenAsSculpted(GameObject& o, const Camera& camera, float reach) {
  auto* body = o.GetComponentInChildren<SculptedBody>();
  if (!body || body->renderers().empty()) return false;
  for (MeshRenderer* r : o.GetComponentsInChildren<MeshRenderer>())
    if (r->isActiveAndEnabled() &&
        std::find(body->renderers().begin(), body->renderers().end(), r) == body->renderers().end())
      return false;  // an old primitive part shows
  Mat4 viewProj = camera.ProjectionMatrix(16.0f / 9.0f) * camera.ViewMatrix();
  Frustum view = Frustum::FromMatrix(viewProj);
  const Bounds& b = body->renderers().front()->worldBounds();
  return view.Intersects(b) && Distance(b.center, camera.transform().position()) < reach;
}

TEST_P(BadEndFiguresTest, EveryFigureOfTheEndingIsSeenSculptedInTheHall) {
  game::VariblesGlobal::BadEndNumber = GetParam().number;
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("badend"));
  std::map<std::string, float> seenFor;
  const float step = 0.25f;
  for (float t = 0; t < 26.0f && !h.Find("mPanelDead"); t += step) {
    h.StepSeconds(step);
    const Camera* camera = Camera::Active(h.world());
    ASSERT_NE(camera, nullptr);
    for (const std::string& name : GetParam().figures) {
      GameObject* o = h.Find(name);
      ASSERT_NE(o, nullptr) << name;
      // The yard is long: Grandpa's dogs come running from its far end.
      if (SeenAsSculpted(*o, *camera, 40.0f)) seenFor[name] += step;
    }
  }
  EXPECT_NE(h.Find("mPanelDead"), nullptr) << "the ending ran to the death panel";
  const Camera* camera = Camera::Active(h.world());
  ASSERT_NE(camera, nullptr);
  EXPECT_GT(camera->transform().position().y, 0.0f) << "the camera fell through the floor";
  for (const std::string& name : GetParam().figures) EXPECT_GE(seenFor[name], 1.0f) << name << " seconds in view";
}

INSTANTIATE_TEST_SUITE_P(
    Endings, BadEndFiguresTest,
    ::testing::Values(EndingCase{"Ridora", 0, {"GrannyFigure"}},
                      EndingCase{"Grandpa", 1, {"GrandpaFigure", "BadEndDog1", "BadEndDog2", "BadEndDog3"}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
