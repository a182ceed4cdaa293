/*
 * Checks the trigger volumes that react when the player or an opponent enters them. Each test
 * builds a level with one or more zones, moves the player in and out through the Zones helper, and
 * reads the flags, objects or panels that the zone script changes. Some zones work again on each
 * entry, while others remove themselves after one use. A zone reacts to the moment of entry, so a
 * test has to leave it before entering again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/device/OpenLink.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/opponents/HumanPa.h"
#include "game/state/HintBox.h"
#include "game/state/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"
#include "tests/game/opponents/OpponentFixture.h"

namespace {

using engine::Vec3;
using game::HumanPa;
using game::VariblesGlobal;

// A trigger volume with a visible box, carrying the named zone script.
std::string ZoneJson(const char* name, const char* script, Vec3 at) {
  return std::string(R"({"name": ")") + name + R"(", "position": )" + oppfix::Vec(at) +
         R"(, "components": [{"type": "BoxCollider", "isTrigger": true, "size": [3, 3, 3]},
                             {"type": "MeshRenderer", "mesh": "box"}, {"type": ")" + script + R"("}]})";
}

// Clear of the zones, and different from SpawnPoint at {-15, 1, -15}, so a respawn cannot be
// mistaken for having stayed outside.
const Vec3 kOutside{0, 1, -15};

struct Zones {
  harness::Harness h;
  explicit Zones(const std::string& zones) {
    h.LoadJson(oppfix::LevelJson(kOutside, zones));
    h.Step();
  }
  void Enter(Vec3 at) {
    oppfix::PutPlayer(h, at);
    // Moving the transform alone triggers nothing; the steps let physics notice the new overlap
    // and the zone script respond.
    h.Step(4);
  }
  void Leave() { Enter(kOutside); }
  // Find returns a single object and so cannot reveal a duplicate. This goes through the whole
  // world, leaving out objects that are already waiting to be destroyed.
  int Count(const char* name) {
    int n = 0;
    for (const auto& o : h.world().objects())
      if (o->Alive() && !o->destroyPending() && o->name() == name) ++n;
    return n;
  }
};

// Each zone is 3 units wide, so these two cover x from 6.5 to 9.5 and from -9.5 to -6.5 and never
// overlap.
const Vec3 kZone1{8, 1.5f, 0}, kZone2{-8, 1.5f, 0};

TEST(Zones, CameraZonesCallGrandpaOnlyWhileHeIsHomeAndZone1OnlyWhileTheCableIsWhole) {
  // There is no Grandpa in this level, so nobody takes the request and State2 keeps its 1 until
  // the test clears it.
  Zones z(ZoneJson("Zone1", "Zone1", kZone1) + ",\n" + ZoneJson("Zone2", "Zone2", kZone2));
  EXPECT_FALSE(z.h.Find("Zone1")->GetComponent<engine::MeshRenderer>()->enabled()) << "the volume is invisible";

  z.Enter(kZone1);
  EXPECT_EQ(HumanPa::State2, 1);
  EXPECT_EQ(z.Count("IcoCamera"), 1);
  EXPECT_EQ(z.h.Find("IcoCamera")->transform().parent(), &z.h.Find("Canvas")->transform());

  // Again while the icon is still up: one icon, but Grandpa is called again.
  HumanPa::State2 = 0;
  z.Leave();
  z.Enter(kZone1);
  EXPECT_EQ(HumanPa::State2, 1);
  EXPECT_EQ(z.Count("IcoCamera"), 1);

  // The cable is cut: Zone1 is dead, Zone2 still calls him.
  HumanPa::State2 = 0;
  VariblesGlobal::Camera01 = 1;
  // The player is still inside from the last entry and must go out first for the next one to
  // count.
  z.Leave();
  z.Enter(kZone1);
  EXPECT_EQ(HumanPa::State2, 0);
  z.Leave();
  z.Enter(kZone2);
  EXPECT_EQ(HumanPa::State2, 1);

  // Grandpa away from his post: nothing calls him.
  HumanPa::State2 = 0;
  HumanPa::CameraPosition = false;
  z.Leave();
  z.Enter(kZone2);
  EXPECT_EQ(HumanPa::State2, 0);
}

TEST(Zones, GrandpaWalksToTheCameraZone) {
  // The wall at z = 6 stands between Grandpa and the zone: his line to the player crosses it at
  // about x = -3. He cannot see the player, so his new target has to come from the zone's request.
  Zones z(oppfix::MarkerJson("PosGrandPA", {0, 0, 10}) + ",\n" + oppfix::OpponentJson("Grandpa", {0, 0, 10}) + ",\n" +
          ZoneJson("Zone2", "Zone2", kZone2) + ",\n" + oppfix::WallJson("Wall", {0, 1.5f, 6}, {30, 3, 0.3f}));
  z.Enter(kZone2);
  const Vec3 player = oppfix::Player(z.h)->transform().position();
  EXPECT_EQ(HumanPa::State2, 0) << "he took the request";
  EXPECT_EQ(HumanPa::PositionGo, player);
}

TEST(Zones, DuctFlagFollowsThePlayerInAndOut) {
  Zones z(ZoneJson("Ventilyaciya", "Ventilyaciya", kZone1));
  EXPECT_TRUE(z.h.Find("Ventilyaciya")->GetComponent<engine::MeshRenderer>()->enabled()) << "the duct keeps its mesh";
  // The second round shows that the zone is not used up by the first visit.
  for (int round = 0; round < 2; ++round) {
    z.Enter(kZone1);
    EXPECT_EQ(VariblesGlobal::tCanvasUpDown, 1);
    z.Leave();
    EXPECT_EQ(VariblesGlobal::tCanvasUpDown, 0);
  }
}

TEST(Zones, SafeZoneHintIsOfferedOnceAndUsedUpEvenWhileAnotherHintShows) {
  game::VariblesGlobalText::Text28 = "safe here";
  // Two zones carry the same script, because the first is used up while its own hint is held back
  // and another is needed to show the hint.
  Zones z(ZoneJson("HelpSafeZona", "HelpSafeZona", kZone1) + ",\n" +
          ZoneJson("HelpSafeZonaB", "HelpSafeZona", kZone2));
  ASSERT_TRUE(game::HintBox::Show(z.h.world(), "another hint"));
  // The box is already taken, so the earlier text has to stay, yet the zone still removes itself.
  z.Enter(kZone1);
  EXPECT_EQ(VariblesGlobal::infoboxText, "another hint");
  EXPECT_EQ(z.h.world().FindIncludingInactive("HelpSafeZona"), nullptr) << "the zone is gone";

  z.h.StepSeconds(5.5f);  // the other hint has gone
  z.Enter(kZone2);
  EXPECT_EQ(VariblesGlobal::infoboxText, "safe here");
  EXPECT_NE(z.h.Find("infobox"), nullptr);
}

TEST(Zones, DeepSafeZoneOffersTheRatingPanelWhichCloses) {
  game::VariblesGlobalText::Text33 = "Do you like to play?";
  game::VariblesGlobalText::Text32 = "Close";
  Zones z(ZoneJson("HelpSafeZona2", "HelpSafeZona2", kZone1));
  z.Enter(kZone1);
  engine::GameObject* panel = z.h.Find("PanelSafeZone");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->transform().parent(), &z.h.Find("Canvas")->transform());
  EXPECT_EQ(z.h.Find("TextRateZone68")->GetComponent<engine::Text>()->text, "Do you like to play?");
  EXPECT_EQ(z.h.Find("TextCloseBtn")->GetComponent<engine::Text>()->text, "Close");
  EXPECT_EQ(z.h.world().FindIncludingInactive("HelpSafeZona2"), nullptr);
  z.Leave();
  z.Enter(kZone1);
  EXPECT_EQ(z.Count("PanelSafeZone"), 1) << "offered once";
  std::vector<std::string> opened;
  // Replaces the opening of links with a recorder, so the click starts no browser and the
  // arguments can be checked.
  engine::SetLinkSpawner([&opened](const std::vector<std::string>& argv) {
    opened = argv;
    return true;
  });
  z.h.Click("BtnRateYes");
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back(), "https://play.google.com/store/apps/details?id=com.ridora.escape");
  z.h.Click("BtnClose");
  EXPECT_EQ(z.h.Find("PanelSafeZone"), nullptr);
}

TEST(Zones, OpponentReachingTheChapter2TriggerSendsTheDogOnPatrol) {
  Zones z(ZoneJson("game2PaTrigger", "game2PaTrigger", kZone1));
  // A bare object with the "Bot" tag stands in for an opponent, which keeps walking and sight out
  // of the test. Its body is kinematic, so it stays where the test puts it.
  engine::GameObject* bot = z.h.world().Spawn("Bot");
  bot->SetTag("Bot");
  bot->transform().SetPosition({0, 0, 10});
  bot->AddComponent<engine::Rigidbody>()->isKinematic = true;
  auto* body = bot->AddComponent<engine::CapsuleCollider>();
  body->isTrigger = true;
  // The player goes in first: had the zone reacted to just anyone, it would have set the flag and
  // removed itself here.
  z.Enter(kZone1);
  EXPECT_EQ(VariblesGlobal::game2_PosGrandPA, 0) << "the player is not an opponent";
  bot->transform().SetPosition(kZone1 - Vec3{0, 1, 0});
  z.h.Step(4);
  EXPECT_EQ(VariblesGlobal::game2_PosGrandPA, 1);
  EXPECT_EQ(z.h.world().FindIncludingInactive("game2PaTrigger"), nullptr);
}

TEST(Zones, FallFromTheBridgePutsThePlayerBackAtTheSpawnPoint) {
  Zones z(ZoneJson("game2MostDeathTtrigger", "game2MostDeathTtrigger", kZone1));
  z.Enter(kZone1);
  EXPECT_EQ(oppfix::Player(z.h)->transform().position(), (Vec3{-15, 1, -15}));
}

TEST(Zones, FinishLineShowsThePanelsAndFadesTheEngine) {
  game::VariblesGlobalText::Text29 = "WIN!";
  // The engine sound starts at full volume, so the fade can be read directly as 1 minus the
  // seconds passed.
  Zones z(ZoneJson("trigger", "trigger", kZone1) + R"(,
    {"name": "BMWX54", "components": [{"type": "AudioSource", "clip": "walkingSteps", "loop": true, "volume": 1}]},
    {"name": "FinishCanvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
      {"name": "Panel", "components": [{"type": "RectTransform"}], "children": [
        {"name": "FinishText", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "ImageText", "components": [{"type": "RectTransform"}]}]},
      {"name": "Panel2", "components": [{"type": "RectTransform"}]}]})");
  EXPECT_EQ(z.h.Find("Panel"), nullptr) << "hidden until the player arrives";
  EXPECT_EQ(z.h.Find("Panel2"), nullptr);
  // The text is filled in while the panel is still hidden, which is why the search has to include
  // inactive objects.
  EXPECT_EQ(z.h.world().FindIncludingInactive("FinishText")->GetComponent<engine::Text>()->text, "WIN!");

  z.Enter(kZone1);
  EXPECT_NE(z.h.Find("Panel"), nullptr);
  z.h.StepSeconds(0.5f);
  const float volume = z.h.Find("BMWX54")->GetComponent<engine::AudioSource>()->volume;
  // Enter has already run four steps, so slightly more than 0.5 s has been faded away and the
  // volume is nearer 0.45 than 0.5.
  EXPECT_NEAR(volume, 0.45f, 0.05f) << "the engine fades by 1 a second";
  // This stops a little before 5 s after the arrival and the next 0.3 s goes past it, which
  // catches the change from ImageText to Panel2 on both sides.
  z.h.StepSeconds(4.3f);
  EXPECT_NE(z.h.Find("ImageText"), nullptr);
  EXPECT_EQ(z.h.Find("Panel2"), nullptr);
  z.h.StepSeconds(0.3f);
  EXPECT_EQ(z.h.Find("ImageText"), nullptr);
  EXPECT_NE(z.h.Find("Panel2"), nullptr);
  EXPECT_FLOAT_EQ(z.h.Find("BMWX54")->GetComponent<engine::AudioSource>()->volume, 0.0f);
}

}  // namespace
