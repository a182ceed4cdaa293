// Every pick-up of chapter 1 can be found by looking around: seen from a
// couple of metres, where a player can stand, the item is in view and a good
// part of it (three tenths) stands out clearly from the furniture or floor it
// lies on, before the crosshair singles it out.
// RIDORA_FIND_ITEMS_DIR=folder writes what the player sees there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "game/state/VariblesGlobal.h"
#include "game/world/Consumable.h"
#include "game/world/DoorSafe.h"
#include "game/world/HandItem.h"
#include "game/world/Smashable.h"
#include "game/world/warbench.h"
#include "tests/harness/Harness.h"

namespace {

using engine::Vec3;

constexpr int kWidth = 640, kHeight = 360;
constexpr float kLookingDistance = 2.2f;  // across the floor, from the item
constexpr float kEyeHeight = 1.7f;
constexpr float kStandsOut = 20.0f;  // colour levels between the item and what is behind it
constexpr int kLeastPixels = 6;      // of 640 x 360 (54 of 1920 x 1080): a key seen from a couple of metres

float Grey(engine::Color c) { return 255.0f * (0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b); }

// How far apart two colours are, in levels of 0..255 (a red can on brown boards of the
// same greyness still stands out).
float ColourDistance(engine::Color a, engine::Color b) {
  const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b;
  return 255.0f * std::sqrt(r * r + g * g + bl * bl);
}

// The middle of what can be tapped on the item.
Vec3 Middle(engine::GameObject& item) {
  for (engine::Collider* c : item.GetComponentsInChildren<engine::Collider>())
    if (c->enabled()) return c->bounds().center;
  return item.transform().position();
}

// Where a player stands to look at `target` from about `distance` across the
// floor: on a floor, free to stand, with nothing between the eye and the item.
// The directions around the item are tried from `k` on; `k` is left on the one found.
bool StandPoint(engine::World& world, engine::GameObject& item, Vec3 target, float distance, int& k, Vec3& eye) {
  for (; k < 16; ++k) {
    const float a = static_cast<float>(k) * 22.5f * engine::kDeg2Rad;
    const Vec3 above = Vec3{target.x + std::sin(a) * distance, target.y + 1.2f, target.z + std::cos(a) * distance};
    engine::RaycastHit floor;
    if (!engine::Physics::Raycast(world, above, Vec3{0, -1, 0}, floor, 2.5f)) continue;
    if (!engine::Physics::OverlapSphere(world, floor.point + Vec3{0, 1.0f, 0}, 0.3f).empty()) continue;
    const Vec3 e = floor.point + Vec3{0, kEyeHeight, 0};
    const float reach = engine::Distance(e, target);
    engine::RaycastHit hit;
    const bool blocked = engine::Physics::Raycast(world, e, (target - e).Normalized(), hit, reach) &&
                         hit.distance < reach - 0.15f && hit.gameObject != &item &&
                         !hit.transform->IsChildOf(item.transform());
    if (blocked) continue;
    eye = e;
    return true;
  }
  return false;
}

// What a player sees of the item from one place.
struct View {
  int standsOut = -1;  // pixels that differ clearly from the view without the item
  int covered = 0;     // pixels of the item in view
  float distance = 0.0f;
  engine::Picture picture;
};

bool Found(const View& v) { return v.standsOut >= kLeastPixels && v.standsOut * 10 >= v.covered * 3; }

View Look(engine::OffscreenRenderer& renderer, engine::World& world, engine::GameObject& viewer,
          engine::GameObject& item, Vec3 eye, Vec3 target) {
  viewer.transform().SetPosition(eye);
  viewer.transform().LookAt(target);
  View v;
  v.distance = engine::Distance(eye, target);
  v.picture = renderer.Render(world);
  // The item's own pixels: where it shows when made to glow (its shadow does not glow).
  const auto renderers = item.GetComponentsInChildren<engine::MeshRenderer>();
  for (engine::MeshRenderer* r : renderers) r->highlight = engine::Color{8, 8, 8, 0};
  const engine::Picture lit = renderer.Render(world);
  for (engine::MeshRenderer* r : renderers) r->highlight = engine::Color::Black();
  item.SetActive(false);
  const engine::Picture without = renderer.Render(world);
  item.SetActive(true);
  v.standsOut = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (Grey(lit.At(x, y)) - Grey(v.picture.At(x, y)) < 30.0f) continue;  // not the item
      ++v.covered;
      if (ColourDistance(v.picture.At(x, y), without.At(x, y)) >= kStandsOut) ++v.standsOut;
    }
  return v;
}

// The level start scatters some items over several places: two seeds see many of them.
class FindItemsTest : public ::testing::TestWithParam<int> {};

TEST_P(FindItemsTest, EveryPickUpStandsOutFromWhereItLies) {
  std::string error;
  auto renderer = engine::OffscreenRenderer::Create(kWidth, kHeight, error);
  if (!renderer) FAIL() << "no GL context: " << error;
  game::VariblesGlobal::GameMode = 0;
  harness::Harness h(static_cast<uint64_t>(GetParam()));
  ASSERT_TRUE(h.LoadScene("game"));
  h.StepSeconds(0.5f);  // the level start has scattered the items
  engine::GameObject* viewer = h.world().Spawn("Seeker");
  auto* camera = viewer->AddComponent<engine::Camera>();
  camera->depth = 100;

  // Items come to light in their own time: the stun gun on the workbench once it is built,
  // what lies in the boxes and barrels once they are smashed, the car key once the safe is
  // open. They are looked at as the player finds them then.
  for (game::warbench* bench : h.world().FindComponents<game::warbench>())
    if (engine::GameObject* gun = bench->gm_pistol.Get()) gun->transform().SetPosition(bench->PosPistol);
  for (game::Smashable* s : h.world().FindComponents<game::Smashable>()) s->gameObject().SetActive(false);
  for (game::DoorSafe* d : h.world().FindComponents<game::DoorSafe>()) d->gameObject().SetActive(false);
  h.Step();

  std::vector<engine::GameObject*> items;
  for (game::Tappable* t : h.world().FindComponents<game::Tappable>())
    if (dynamic_cast<game::HandItem*>(t) || dynamic_cast<game::Consumable*>(t))
      if (t->gameObject().activeInHierarchy()) items.push_back(&t->gameObject());
  ASSERT_GE(items.size(), 15u) << "the level's pick-ups are missing";

  for (engine::GameObject* item : items) {
    SCOPED_TRACE(item->name());
    const Vec3 target = Middle(*item);
    // A player walks around looking for it: the best of the places it can be seen from.
    View best;
    bool seen = false;
    for (float distance : {kLookingDistance, kLookingDistance * 0.7f}) {
      for (int k = 0; k < 16 && !Found(best); k += 2) {
        Vec3 eye;
        if (!StandPoint(h.world(), *item, target, distance, k, eye)) break;
        seen = true;
        View v = Look(*renderer, h.world(), *viewer, *item, eye, target);
        if (v.standsOut > best.standsOut) best = v;
      }
      if (seen) break;
    }
    if (!seen) {
      ADD_FAILURE() << item->name() << ": no place to look at it from";
      continue;
    }
    EXPECT_GE(best.standsOut, kLeastPixels) << "it is hardly seen at all (" << best.covered << " pixels)";
    EXPECT_GE(best.standsOut * 10, best.covered * 3) << "it melts into what it lies on";
    if (const char* dir = std::getenv("RIDORA_FIND_ITEMS_DIR")) {
      best.picture.WritePng(std::string(dir) + "/" + item->name() + ".png", error);
      std::printf("%-16s %5d pixels stand out of %5d, from %.2f m\n", item->name().c_str(), best.standsOut,
                  best.covered, best.distance);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, FindItemsTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& p) { return "seed" + std::to_string(p.param); });

}  // namespace
