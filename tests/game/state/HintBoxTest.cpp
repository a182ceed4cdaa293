/*
 * Covers the hint box, a few small widgets and the gift icon, each in a scene of one or two
 * objects. The hint tests show messages through HintBox and read the text back from the box under
 * the canvas. The widget tests step a known amount of time and compare with a result worked out by
 * hand. The gift icon depends on a web request answered on another thread, so its helper waits in
 * real time while it keeps stepping frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/World.h"
#include "engine/device/AppInfo.h"
#include "engine/device/WebRequestSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/frontend/FPS.h"
#include "game/frontend/IcoPresent.h"
#include "game/state/HintBox.h"
#include "game/state/VariblesGlobal.h"
#include "tests/game/state/SceneFixture.h"

namespace {

using game::HintBox;
using game::VariblesGlobal;

const char* kCanvasScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}]}
]})";

// Gives a marker text when the box or its widget is missing, so a failed comparison says which one
// it was instead of crashing on a null pointer.
std::string BoxText(testfix::SceneFixture& fx) {
  engine::GameObject* box = fx.Find("infobox");
  if (!box) return "<no box>";
  auto* widget = box->transform().Find("infoboxText");
  auto* text = widget ? widget->gameObject().GetComponent<engine::Text>() : nullptr;
  return text ? text->text : "<no text widget>";
}

TEST(HintBox, ShowsForFiveSecondsAndDropsHintsMeanwhile) {
  testfix::SceneFixture fx;
  ASSERT_TRUE(fx.Load("level", kCanvasScene));
  fx.Step();
  ASSERT_TRUE(HintBox::Show(fx.world(), "first"));
  engine::GameObject* box = fx.Find("infobox");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->transform().parent(), &fx.Find("Canvas")->transform());
  EXPECT_EQ(BoxText(fx), "first");

  fx.StepSeconds(1.0f);
  EXPECT_FALSE(HintBox::Show(fx.world(), "second"));
  EXPECT_EQ(VariblesGlobal::infoboxText, "first") << "a dropped hint leaves the text alone";
  EXPECT_EQ(BoxText(fx), "first");

  // 1.0 + 3.8 = 4.8 s, just under the limit; the 0.3 s that follow make 5.1 s.
  fx.StepSeconds(3.8f);
  EXPECT_TRUE(HintBox::Showing(fx.world())) << "still up before 5 s";
  fx.StepSeconds(0.3f);
  EXPECT_FALSE(HintBox::Showing(fx.world())) << "gone after 5 s";

  EXPECT_TRUE(HintBox::Show(fx.world(), "third"));
  EXPECT_EQ(BoxText(fx), "third");
}

// No frame runs between the two calls, so the first box has to count as showing from the moment it
// is made.
TEST(HintBox, TwoHintsInOneFrameShowOnlyTheFirst) {
  testfix::SceneFixture fx;
  ASSERT_TRUE(fx.Load("level", kCanvasScene));
  EXPECT_TRUE(HintBox::Show(fx.world(), "a"));
  EXPECT_FALSE(HintBox::Show(fx.world(), "b"));
  fx.Step();
  EXPECT_EQ(BoxText(fx), "a");
  // A single Text in the world proves that no second box was built behind the first.
  EXPECT_EQ(fx.world().FindComponents<engine::Text>().size(), 1u);
}

// An empty message is still a hint: Show reports success and the box appears.
TEST(HintBox, EmptyMessageShowsAnEmptyBox) {
  testfix::SceneFixture fx;
  ASSERT_TRUE(fx.Load("level", kCanvasScene));
  ASSERT_TRUE(HintBox::Show(fx.world(), ""));
  EXPECT_EQ(BoxText(fx), "");
}

TEST(Widgets, DestroyTimerRemovesTheObject) {
  struct Case {
    float timer;
    int framesAlive;  // frames after which the object still exists
  };
  // 0.5 s is 30 frames at 60 a second, so the object is still there after 29. A timer of 0 lets it
  // live until the first step.
  for (const Case c : {Case{0.0f, 0}, Case{0.5f, 29}}) {
    SCOPED_TRACE(c.timer);
    testfix::SceneFixture fx;
    ASSERT_TRUE(fx.Load("level", R"({"objects": [{"name": "Spark", "components": [{"type": "Destroy", "DestroyTimer": )" +
                                         std::to_string(c.timer) + "}]}]}"));
    fx.Step(c.framesAlive);
    EXPECT_NE(fx.Find("Spark"), nullptr);
    // The half-second case gets one frame more than needed, since summed frame times may fall just
    // short of 0.5.
    fx.Step(c.timer == 0.0f ? 1 : 2);
    EXPECT_EQ(fx.Find("Spark"), nullptr);
  }
}

// Only the renderer is switched off; the object itself stays active.
TEST(Widgets, NoRenderHidesTheMeshOnly) {
  testfix::SceneFixture fx;
  ASSERT_TRUE(fx.Load("level", R"({"objects": [{"name": "Ghost", "components": [
    {"type": "MeshRenderer"}, {"type": "BoxCollider"}, {"type": "NoRender"}]}]})"));
  fx.Step();
  engine::GameObject* ghost = fx.Find("Ghost");
  ASSERT_NE(ghost, nullptr);
  EXPECT_FALSE(ghost->GetComponent<engine::MeshRenderer>()->enabled());
  EXPECT_TRUE(ghost->activeInHierarchy());
}

TEST(Widgets, FlareHolderTurnsAboutItsOwnAxes) {
  testfix::SceneFixture fx;
  fx.frameTime = 0.01f;
  ASSERT_TRUE(fx.Load("level", R"({"objects": [{"name": "Flare", "components": [{"type": "RotateFlareHolder"}]}]})"));
  fx.Step(100);  // one second
  engine::Transform& t = fx.Find("Flare")->transform();
  // The same turn built step by step from the identity.
  engine::World reference;
  engine::Transform& r = reference.Spawn("R")->transform();
  // One hundredth of a second per pass: -60, -30 and -12 degrees a second about up, right and
  // forward. Each turn is about the axes left by the one before, so the order matters and small
  // steps do not equal one large turn.
  for (int i = 0; i < 100; ++i) {
    r.Rotate(engine::Vec3::Up(), -0.6f);
    r.Rotate(engine::Vec3::Right(), -0.3f);
    r.Rotate(engine::Vec3::Forward(), -0.12f);
  }
  EXPECT_LT((t.forward() - r.forward()).Length(), 1e-3f);
  EXPECT_LT((t.up() - r.up()).Length(), 1e-3f);
  EXPECT_LT(t.forward().x, -0.5f) << "turned about 60 degrees to the left";
}

// 150 samples of 1/60 s settle both numbers at 60. One slow frame of 1/30 s then lowers the
// minimum at once and leaves the maximum alone.
TEST(Widgets, FpsReadsSteadyRate) {
  game::FPS fps;
  for (int i = 0; i < 150; ++i) fps.Sample(1.0f / 60.0f);  // 2.5 s
  EXPECT_EQ(fps.Label(), "FPS Min:60 Max:60");
  fps.Sample(1.0f / 30.0f);
  EXPECT_EQ(fps.Label(), "FPS Min:30 Max:60");
  EXPECT_EQ(fps.guiStyle.fontSize, 30);
}

TEST(Widgets, FpsSetsPacingAndDrawsItsLabel) {
  testfix::SceneFixture fx;
  auto& ui = engine::UiSystem::Get(fx.world());
  ASSERT_TRUE(fx.Load("level", R"({"objects": [{"name": "Fps", "components": [{"type": "FPS"}]}]})"));
  fx.StepSeconds(2.5f);
  EXPECT_EQ(engine::AppInfo::TargetFrameRate(), 900);
  EXPECT_EQ(engine::AppInfo::VSyncCount(), 0);
  bool drawn = false;
  // The label is drawn anew as a GUI command, so it is looked for among the commands of the last
  // frame.
  for (const auto& command : ui.guiCommands()) drawn = drawn || command.text == "FPS Min:60 Max:60";
  EXPECT_TRUE(drawn);
}

class GiftIcon : public ::testing::Test {
 protected:
  // Returns whether the icon is still there once the probe of `address` has been answered. The
  // address is static and has to be set before the scene loads the icon.
  bool IconAfterProbe(const std::string& address) {
    game::IcoPresent::ProbeAddress = address;
    testfix::SceneFixture fx;
    EXPECT_TRUE(fx.Load("menu", R"({"objects": [{"name": "IcoPresent", "components": [{"type": "IcoPresent"}]}]})"));
    fx.Step();
    // The probe runs on a worker thread: wait (real time) for its answer.
    auto& requests = fx.world().GetSystem<engine::WebRequestSystem>();
    // A limit in real time, so a probe that never answers fails the check below instead of hanging
    // the run.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (requests.pendingCount() > 0 && std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      // Frames have to go on during the wait, so that the answer can reach the icon.
      fx.Step();
    }
    EXPECT_EQ(requests.pendingCount(), 0u) << "the probe never answered";
    fx.Step();
    return fx.Find("IcoPresent") != nullptr;
  }
};

TEST_F(GiftIcon, StaysOnlyWhenTheProbeAnswers) {
  const std::string page = engine::AppInfo::DataDir() + "/probe.html";
  // The temporary stream closes at the end of this statement, so the page is complete on disk
  // before the probe reads it.
  std::ofstream(page) << "ok";
  EXPECT_TRUE(IconAfterProbe("file://" + page));
  EXPECT_FALSE(IconAfterProbe("file://" + engine::AppInfo::DataDir() + "/missing.html")) << "network error";
  EXPECT_FALSE(IconAfterProbe("")) << "no probe address set";
}

TEST_F(GiftIcon, ButtonRaisesRewardFlagAndShownRewardRemovesIcon) {
  // The page exists, so the probe gives no cause to remove the icon, and its removal at the end
  // comes from the reward flag.
  const std::string page = engine::AppInfo::DataDir() + "/probe.html";
  std::ofstream(page) << "ok";
  game::IcoPresent::ProbeAddress = "file://" + page;
  testfix::SceneFixture fx;
  ASSERT_TRUE(fx.Load("menu", R"({"objects": [{"name": "IcoPresent", "components": [{"type": "IcoPresent"}]}]})"));
  fx.Step();
  ASSERT_NE(fx.Find("IcoPresent"), nullptr);
  fx.Find("IcoPresent")->GetComponent<game::IcoPresent>()->ShowRewad();
  EXPECT_TRUE(VariblesGlobal::ShowADrewad);
  VariblesGlobal::ADrewadShowed = 1;
  fx.Step(2);
  EXPECT_EQ(fx.Find("IcoPresent"), nullptr);
}

}  // namespace
