// The safe's door and the keypad's keys move along world x (the door slides
// 1.34 m as it swings open, a key goes 1.5 cm in when pressed): the level
// turns both so that these movements look right.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WorldPointer.h"
#include "engine/render/Camera.h"
#include "game/world/DoorSafe.h"
#include "tests/content/HouseSupport.h"
#include "tests/harness/Harness.h"

namespace {

using engine::Vec3;

TEST(SafeAndKeypad, AKeyPressedAlongPlusXGoesIntoThePlate) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("game"));
  engine::GameObject* keypad = h.Find("Keypad");
  ASSERT_NE(keypad, nullptr);
  engine::Transform* plateAt = keypad->transform().Find("Plate");
  ASSERT_NE(plateAt, nullptr);
  engine::GameObject* plate = &plateAt->gameObject();
  for (char digit = '0'; digit <= '9'; ++digit) {
    SCOPED_TRACE(std::string("CodeKey") + digit);
    engine::GameObject* key = h.Find(std::string("CodeKey") + digit);
    ASSERT_NE(key, nullptr);
    // the key stands in front of the plate: pressing it in is the way from the key to the plate
    const Vec3 in = plate->transform().InverseTransformPoint(key->transform().position());
    const Vec3 towardsPlate = plate->transform().TransformDirection({-in.x, 0, 0}).Normalized();
    EXPECT_GT(towardsPlate.x, 0.99f) << "the key is pressed sideways or out of the plate";
  }
}

TEST(SafeAndKeypad, TheOpenedSafeDoorStandsClearOfTheSafeAndTheWalls) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("game"));
  h.Step(2);
  auto* door = h.Get<game::DoorSafe>("DoorSafe");
  engine::GameObject* safe = h.Find("Safe");
  ASSERT_TRUE(door && safe);
  door->OpenClose();
  h.Step(1);
  engine::Collider* leaf = door->GetComponent<engine::Collider>();
  ASSERT_NE(leaf, nullptr);
  const engine::Bounds b = leaf->bounds();
  const Vec3 middle = (b.min() + b.max()) * 0.5f;
  for (engine::Collider* c : engine::Physics::OverlapSphere(h.world(), middle, 0.15f)) {
    if (c == leaf) continue;
    ADD_FAILURE() << "the open door stands in \"" << c->gameObject().name() << "\"";
  }
  const Vec3 s = safe->transform().position();
  EXPECT_LT(engine::Distance({middle.x, s.y, middle.z}, s), 1.6f) << "the door ends up far from its safe";
  // and the car key inside is in view from in front of the safe
  engine::GameObject* key = h.Find("gm_keycar");
  ASSERT_NE(key, nullptr);
  const Vec3 eye = s + safe->transform().forward() * 1.5f + Vec3{0, 1.6f, 0};
  engine::RaycastHit hit;
  const Vec3 d = key->transform().position() - eye;
  ASSERT_TRUE(engine::Physics::Raycast(h.world(), eye, d.Normalized(), hit, d.Length() + 0.2f));
  EXPECT_TRUE(hit.gameObject->transform().IsChildOf(key->transform())) << "the view meets " << hit.gameObject->name();
}

// From wherever a player stands before the keypad within a tap's reach (on the
// board over the floor hole in front of it too), the crosshair put on a key, or
// a few centimetres off the middle of its cap, meets that key: not the post it
// hangs on, nor the key beside it.
TEST(SafeAndKeypad, TheCrosshairOnAKeyMeetsThatKeyFromWhereThePlayerStands) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("game"));
  h.Step(2);
  engine::GameObject* player = h.Find("FPSController");
  const engine::Camera* camera = engine::Camera::Active(h.world());
  ASSERT_TRUE(player && camera);
  const float eyeHeight = camera->transform().position().y - player->transform().position().y;
  using house::kOx;
  using house::kOz;
  constexpr float kStandY = 3.98f;             // the controller's centre on the first floor
  constexpr float kInFront = 11.92f;           // the keys' plane is at 11.96
  int looked = 0;
  std::ostringstream misses;
  int missed = 0;
  // anywhere in the corridor in front of it, up to a few centimetres from the keys' plane and
  // far to one side (within some 80 degrees of straight on): the bot and a hurried player stand there
  for (float lx = 9.6f; lx <= kInFront; lx += 0.16f)
    for (float lz = 4.35f; lz <= 5.3f; lz += 0.19f) {
      const Vec3 eye{kOx + lx, kStandY + eyeHeight, kOz + lz};
      for (char digit = '0'; digit <= '9'; ++digit) {
        engine::GameObject* key = h.Find(std::string("CodeKey") + digit);
        ASSERT_NE(key, nullptr);
        if (engine::Distance({eye.x, kStandY, eye.z}, key->transform().position()) > 3.0f) continue;
        // the key's own point (what aims at "the key"), the middle of its front face and points
        // 3.5 cm from it: a hand's aim is no finer
        const engine::Transform& t = key->transform();
        const auto* box = key->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        const Vec3 face = t.TransformPoint(box->center + Vec3{box->size.x / 2, 0, 0});
        for (const Vec3 at : {t.position(), face, face + Vec3{0, 0.035f, 0}, face + Vec3{0, -0.035f, 0},
                              face + Vec3{0, 0, 0.035f}, face + Vec3{0, 0, -0.035f}, face + Vec3{0, 0.03f, 0.03f},
                              face + Vec3{0, -0.03f, -0.03f}}) {
          const Vec3 off = at - face;
          ++looked;
          const Vec3 d = at - eye;
          engine::GameObject* hit = engine::WorldPointer::Of(h.world()).Target(engine::Ray{eye, d.Normalized()});
          if (hit == key) continue;
          if (++missed <= 8)
            misses << "  from (" << lx << ", " << lz << ") on CodeKey" << digit << " off by (" << off.y << ", "
                   << off.z << ") meets " << (hit ? hit->name() : std::string("nothing")) << "\n";
        }
      }
    }
  EXPECT_GT(looked, 100);
  EXPECT_EQ(missed, 0) << "of " << looked << " aims:\n" << misses.str();
}

}  // namespace
