// The chapter-1 level's hiding wardrobes, trigger zones and safe loft, tried
// in the real scene "game": each script is there with what it looks up,
// hiding works, the duct hides the stand/crouch button, the loft greets the
// player once and the opponents cannot walk up to it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshIgnore.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/opponents/HelpSafeZona.h"
#include "game/opponents/HelpSafeZona2.h"
#include "game/opponents/HumanPa.h"
#include "game/opponents/Ventilyaciya.h"
#include "game/opponents/Zone1.h"
#include "game/player/CameraHide.h"
#include "game/state/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/HelpCar.h"
#include "game/world/HelpDiraPol.h"
#include "game/world/HelpShkaff.h"
#include "game/world/RadioAchiv.h"
#include "engine/physics/WorldPointer.h"
#include "game/world/ActionCar.h"
#include "tests/harness/Harness.h"

namespace {

using engine::Vec3;
using game::VariblesGlobal;

// House frame: lx east from the west wall, lz north from the south wall.
Vec3 House(float lx, float y, float lz) { return {-88.8f + lx, y, -95.3f + lz}; }

const char* const kWardrobes[] = {"ShkaffBedroom",    "ShkaffStore",   "ShkaffCellar", "ShkaffCorridorFF",
                                  "ShkaffKitchen",    "ShkaffCellarFuel", "ShkaffShed",  "ShkaffGarage"};
const char* const kZones[] = {"Zone1", "Ventilyaciya", "HelpSafeZona", "HelpSafeZona2"};

class LevelZones : public ::testing::Test {
 protected:
  void SetUp() override {
    VariblesGlobal::GameMode = 0;  // the opponents look away: these tests are about the level's objects
    ASSERT_TRUE(h.LoadScene("game"));
  }
  // The first frames of the level, without the message the spawn point may have raised.
  void Begin() {
    h.Step(3);
    ClearHintBox();
  }
  void ClearHintBox() {
    if (engine::GameObject* box = h.Find("infobox")) h.world().DestroyImmediate(box);
  }
  engine::GameObject* Player() { return h.Find("FPSController"); }
  void PutPlayer(Vec3 at) {
    Player()->transform().SetPosition(at);
    h.Step(4);
  }
  // The interface canvas of the HUD, which the scripts look up as "Canvas".
  engine::GameObject* Hud() {
    for (engine::Canvas* c : h.world().FindComponents<engine::Canvas>())
      if (c->gameObject().name() == "Canvas") return &c->gameObject();
    return nullptr;
  }
  // Whether a created widget sits on the HUD where the player sees it. Another object of
  // the level named "Canvas" found first takes the widget instead.
  bool OnHud(const engine::GameObject& widget) {
    return Hud() && widget.transform().parent() == &Hud()->transform();
  }
  harness::Harness h;
};

constexpr const char* kCanvasTaken =
    "a scene object named \"Canvas\" that is not the HUD is found first (the pictures' painted part in "
    "tools/level/make_house.py): created widgets go there, out of sight";

// Checked as the level is entered: the hint by the spawn point is used up in the first frame.
TEST_F(LevelZones, EveryPlacedScriptIsInTheSceneWithWhatItLooksUp) {
  struct Placed {
    const char* name;
    bool (*has)(engine::GameObject&);
  };
  const Placed placed[] = {
      {"ShkaffBedroom", [](engine::GameObject& o) { return o.GetComponent<game::CameraHide>() != nullptr; }},
      {"ShkaffStore", [](engine::GameObject& o) { return o.GetComponent<game::CameraHide>() != nullptr; }},
      {"ShkaffCellar", [](engine::GameObject& o) { return o.GetComponent<game::CameraHide>() != nullptr; }},
      {"Zone1", [](engine::GameObject& o) { return o.GetComponent<game::Zone1>() != nullptr; }},
      {"Ventilyaciya", [](engine::GameObject& o) { return o.GetComponent<game::Ventilyaciya>() != nullptr; }},
      {"HelpSafeZona", [](engine::GameObject& o) { return o.GetComponent<game::HelpSafeZona>() != nullptr; }},
      {"HelpSafeZona2", [](engine::GameObject& o) { return o.GetComponent<game::HelpSafeZona2>() != nullptr; }},
      {"HelpCar", [](engine::GameObject& o) { return o.GetComponent<game::HelpCar>() != nullptr; }},
      {"HelpDiraPol", [](engine::GameObject& o) { return o.GetComponent<game::HelpDiraPol>() != nullptr; }},
      {"HelpShkaff", [](engine::GameObject& o) { return o.GetComponent<game::HelpShkaff>() != nullptr; }},
      {"Radio", [](engine::GameObject& o) { return o.GetComponent<game::RadioAchiv>() != nullptr; }},
  };
  for (const Placed& p : placed) {
    SCOPED_TRACE(p.name);
    engine::GameObject* o = h.Find(p.name);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(p.has(*o));
  }
  // What those scripts look up by name, tag and resource path.
  engine::ContentLoader loader(RIDORA_SOURCE_CONTENT_DIR);
  std::vector<std::string> errors;
  EXPECT_TRUE(loader.CheckScene("game", errors));
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(LevelZones, WardrobesStartWithTheirCameraOffAndOneNeverCallsRidora) {
  Begin();
  int neverCalls = 0;
  for (const char* name : kWardrobes) {
    SCOPED_TRACE(name);
    auto* hide = h.Get<game::CameraHide>(name);
    ASSERT_NE(hide, nullptr);
    ASSERT_TRUE(hide->Cam) << "no camera inside";
    EXPECT_FALSE(hide->Cam->enabled());
    if (!hide->CallGrandMA) ++neverCalls;
  }
  EXPECT_EQ(neverCalls, 1);
  EXPECT_NE(engine::Camera::Active(h.world()), h.Get<game::CameraHide>("ShkaffBedroom")->Cam.Get());
}

TEST_F(LevelZones, ZonesAreInvisibleTriggersThatTapsAndTheNavigationBakePassBy) {
  Begin();
  for (const char* name : kZones) {
    SCOPED_TRACE(name);
    engine::GameObject* o = h.Find(name);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->layer(), engine::Layers::kIgnoreRaycast);
    EXPECT_NE(o->GetComponent<engine::NavMeshIgnore>(), nullptr);
    auto* collider = o->GetComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->isTrigger);
    if (auto* mesh = o->GetComponent<engine::MeshRenderer>()) {
      EXPECT_FALSE(mesh->enabled());
    }
  }
}

// A tap aimed at the car from outside its hint volume goes through the volume
// to the car; no hint volume can catch a tap or hide the player from sight.
TEST_F(LevelZones, HintVolumesLetTapsThroughToWhatIsBehindThem) {
  Begin();
  for (const char* prefab : {"Props/HelpCar", "Props/HelpDiraPol", "Props/HelpShkaff"}) {
    SCOPED_TRACE(prefab);
    engine::GameObject* volume = h.world().Instantiate(prefab);
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->layer(), engine::Layers::kIgnoreRaycast);
    h.world().DestroyImmediate(volume);
  }
  ASSERT_NE(h.Find("HelpCar"), nullptr);
  const Vec3 eye = h.Find("HelpCar")->transform().position() + Vec3{0, 0.3f, 5.0f};
  const Vec3 car = h.Find("NormalCar1")->transform().position() + Vec3{0, 0.8f, 0};
  engine::GameObject* hit = engine::WorldPointer::Of(h.world()).Target({eye, (car - eye).Normalized()});
  ASSERT_NE(hit, nullptr);
  EXPECT_NE(hit->name(), "HelpCar");
  EXPECT_NE(hit->GetComponentInParent<game::ActionCar>(), nullptr) << "the tap reaches " << hit->name();
}

TEST_F(LevelZones, HidingInTheBedroomWardrobeAndComingOut) {
  Begin();
  auto* hide = h.Get<game::CameraHide>("ShkaffBedroom");
  ASSERT_NE(hide, nullptr);
  PutPlayer(House(1.8f, 1.0f, 2.4f));  // in the bedroom, facing the wardrobe across the rug
  h.Tap("ShkaffBedroom");
  EXPECT_EQ(VariblesGlobal::PlayerHide, 1);
  ASSERT_NE(h.Find("icoShowMe"), nullptr);
  EXPECT_EQ(engine::Camera::Active(h.world()), hide->Cam.Get());
  h.StepSeconds(1.0f);
  EXPECT_EQ(VariblesGlobal::PlayerHide, 1) << "still hidden a second later";
  if (!OnHud(*h.Find("icoShowMe"))) FAIL() << "the show-me button cannot be pressed: " << kCanvasTaken;

  h.Click("icoShowMe");
  h.Step();
  EXPECT_EQ(VariblesGlobal::PlayerHide, 0);
  EXPECT_EQ(h.Find("icoShowMe"), nullptr);
  EXPECT_NE(engine::Camera::Active(h.world()), hide->Cam.Get());
}

TEST_F(LevelZones, TheDuctHidesTheStandButtonWhileThePlayerIsInIt) {
  Begin();
  const Vec3 inDuct = House(13.5f, 0.7f, 4.2f), corridor = House(13.5f, 1.0f, 5.6f),
             pantry = House(13.0f, 1.0f, 2.6f);
  PutPlayer(corridor);
  EXPECT_EQ(VariblesGlobal::tCanvasUpDown, 0) << "standing in front of the duct is outside it";
  for (Vec3 out : {pantry, corridor}) {
    PutPlayer(inDuct);
    EXPECT_EQ(VariblesGlobal::tCanvasUpDown, 1);
    PutPlayer(out);
    EXPECT_EQ(VariblesGlobal::tCanvasUpDown, 0);
  }
}

TEST_F(LevelZones, TheLoftGreetsOnceAndOffersTheRatingPanelFurtherIn) {
  Begin();
  const Vec3 arrival = House(1.2f, 7.0f, 5.0f);  // where the ladder puts the player
  PutPlayer(arrival);
  ASSERT_NE(h.Find("infobox"), nullptr);
  EXPECT_EQ(VariblesGlobal::infoboxText, game::VariblesGlobalText::Text28);
  EXPECT_EQ(h.Find("HelpSafeZona"), nullptr);
  EXPECT_EQ(h.Find("PanelSafeZone"), nullptr) << "the rating panel waits further in";

  ClearHintBox();
  PutPlayer(House(12.5f, 6.5f, 4.0f));  // the east attic
  PutPlayer(arrival);
  EXPECT_EQ(h.Find("infobox"), nullptr) << "the greeting is given once";

  PutPlayer(House(5.6f, 7.0f, 3.4f));  // by the blanket and the note
  engine::GameObject* panel = h.Find("PanelSafeZone");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(h.Get<engine::Text>("TextRateZone68")->text, game::VariblesGlobalText::Text33);
  if (!OnHud(*panel)) FAIL() << "the rating panel cannot be closed: " << kCanvasTaken;
  h.Click("BtnClose");
  h.Step();
  EXPECT_EQ(h.Find("PanelSafeZone"), nullptr);
  EXPECT_EQ(h.Find("HelpSafeZona2"), nullptr);
}

TEST_F(LevelZones, NoOpponentCanWalkUpToTheLoft) {
  Begin();
  auto& nav = h.world().GetSystem<engine::NavigationSystem>();
  ASSERT_TRUE(nav.hasNavMesh());
  for (const char* opponent : {"GrandMA", "GrandPA"}) {
    SCOPED_TRACE(opponent);
    engine::GameObject* o = h.Find(opponent);
    ASSERT_NE(o, nullptr);
    Vec3 from;
    ASSERT_TRUE(nav.SamplePosition(o->transform().position(), 1.0f, from));
    for (Vec3 loft : {House(1.2f, 6.0f, 5.0f), House(5.6f, 6.0f, 3.4f)}) {
      Vec3 to;
      if (!nav.SamplePosition(loft, 0.5f, to)) continue;  // not walkable at all
      std::vector<Vec3> corners;
      bool partial = false;
      const bool found = nav.CalculatePath(from, to, corners, &partial);
      EXPECT_TRUE(!found || partial) << "a walk reaches the loft at " << loft.x << ", " << loft.z;
    }
  }
}

TEST_F(LevelZones, TheYardCameraCallsGrandpaUntilItsCableIsCut) {
  Begin();
  ASSERT_TRUE(game::HumanPa::CameraPosition) << "Grandpa starts at his post";
  const Vec3 yard{-77.0f, 1.0f, -80.0f}, indoors = House(8.5f, 1.0f, 8.0f);
  const Vec3 post = game::HumanPa::PositionGo;

  VariblesGlobal::Camera01 = 1;  // the red cable is cut
  PutPlayer(yard);
  EXPECT_EQ(h.Find("IcoCamera"), nullptr);
  EXPECT_EQ(game::HumanPa::PositionGo, post) << "Grandpa stays at his post";

  PutPlayer(indoors);
  VariblesGlobal::Camera01 = 0;  // whole again
  PutPlayer(yard);
  EXPECT_NE(h.Find("IcoCamera"), nullptr);
  EXPECT_LT(engine::Distance(game::HumanPa::PositionGo, yard), 1.0f) << "Grandpa heads for the player";
}

}  // namespace
