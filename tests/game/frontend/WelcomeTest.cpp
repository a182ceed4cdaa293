/*
 * Walks the start of the game from splash to consent dialog to the Continue button, and then the
 * Policy scene with its panels and its web button. The splash ends by ad reports or by its
 * time-out, and both routes are measured in game time. Answers and settings live in Preferences,
 * Settings and static variables outside the scene, so the tests set them before loading a scene
 * and read them back afterwards. Policy pages come from a worker thread and need real time as well
 * as steps.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/device/OpenLink.h"
#include "engine/device/Preferences.h"
#include "engine/device/Settings.h"
#include "engine/device/WebRequestSystem.h"
#include "game/state/Constant.h"
#include "game/frontend/WelcomeScene.h"
#include "game/state/PlayerSettings.h"
#include "game/state/SaveLoadG.h"
#include "game/state/VariblesGlobal.h"
#include "platform/device/PolicyDialog.h"
#include "platform/device/Tools.h"
#include "tests/game/frontend/FrontendFixture.h"

namespace {

using frontendtest::InScene;
using frontendtest::StepUntil;
using game::VariblesGlobal;
using platform::Tools;

class WelcomeTest : public ::testing::Test {
 protected:
  // The splash's own steps: ads are off, so the scene's ad manager sends no
  // load reports and the tests give them by hand.
  game::WelcomeScene* Start() {
    // Has to come before LoadScene, since the scene must already find ads switched off when it
    // starts.
    engine::Preferences::SetInt("ads", 0);
    EXPECT_TRUE(h.LoadScene("welcome"));
    h.Step();
    return h.Get<game::WelcomeScene>("Welcome");
  }
  // Game seconds until the Continue button shows.
  float ContinueAfter(float limit = 10.0f) {
    // The clock starts at this call, so time stepped earlier in a test is not part of the result.
    const float start = h.world().time().time;
    EXPECT_TRUE(StepUntil(h, [&] { return h.Find("Continue") != nullptr; }, limit));
    return h.world().time().time - start;
  }
  harness::Harness h;
};

TEST_F(WelcomeTest, FirstStartAsksForConsentOnceTheSplashHasWaited) {
  game::WelcomeScene* welcome = Start();
  ASSERT_NE(welcome, nullptr);
  EXPECT_NE(h.Find("Loading"), nullptr);
  EXPECT_EQ(h.Find("PrivacyDialog"), nullptr);
  const float waited = ContinueAfter();
  // Start has already run one frame before the measuring begins; the tolerance of 0.05 s covers
  // that frame and the one in which the button appears.
  EXPECT_NEAR(waited, welcome->SplashTimeout + game::WelcomeScene::kSplashDelay, 0.05f)
      << "no ad manager: the time-out, then the 2 s of the splash end";
  EXPECT_NE(h.Find("PrivacyDialog"), nullptr);
  EXPECT_EQ(h.Find("Loading"), nullptr);
  // The dialog covers Continue: Enter does not get past it.
  frontendtest::Key(h, engine::Key::Enter);
  EXPECT_NE(h.Find("PrivacyDialog"), nullptr);
  h.Click("privacy_agree_btn");
  EXPECT_EQ(h.Find("PrivacyDialog"), nullptr);
  EXPECT_TRUE(engine::Preferences::HasKey(game::Constant::IsPrivacyAgree));
  h.Click("Continue");
  EXPECT_TRUE(InScene(h, "main", 40.0f)) << "through the loading screen in mode SLOW";
}

TEST_F(WelcomeTest, SecondStartNeverShowsTheDialog) {
  // Writes the consent record before the scene loads, as an earlier run would have done.
  Tools::isPrivacyAgree(true);
  Start();
  bool dialogSeen = false;
  // The condition doubles as an observer: it runs while stepping and remembers a dialog that was
  // open only briefly, which a check at the end would miss.
  StepUntil(h, [&] {
    dialogSeen = dialogSeen || h.Find("PrivacyDialog");
    return h.Find("Continue") != nullptr;
  }, 10.0f);
  ASSERT_NE(h.Find("Continue"), nullptr);
  // Another second after Continue shows, to catch a dialog that opens late.
  h.StepSeconds(1.0f);
  EXPECT_FALSE(dialogSeen || h.Find("PrivacyDialog"));
}

TEST_F(WelcomeTest, TwoAdReportsWithOneSuccessEndTheSplashTwoSecondsLater) {
  game::WelcomeScene* welcome = Start();
  // Far beyond the 10 s limit of ContinueAfter, so if Continue shows in this test, the reports
  // caused it and not the time-out.
  welcome->SplashTimeout = 100.0f;  // an ad manager is answering
  welcome->checkAd(false);
  h.StepSeconds(0.5f);
  EXPECT_FALSE(welcome->isContinue) << "one failed report is not enough";
  welcome->checkAd(true);
  EXPECT_TRUE(welcome->isContinue);
  // The 2 s run from the second report; the half second stepped before it does not count.
  EXPECT_NEAR(ContinueAfter(), 2.0f, 0.05f);
  // Later reports change nothing.
  welcome->checkAd(true);
  welcome->checkAd(true);
  // Reports are still counted after the splash has been ended: one failure, one success and two
  // later ones make 4.
  EXPECT_EQ(welcome->adCount, 4);
  h.StepSeconds(3.0f);
  EXPECT_NE(h.Find("Continue"), nullptr);
}

TEST_F(WelcomeTest, FailedLoadsKeepTheSplashUntilTheTimeOut) {
  game::WelcomeScene* welcome = Start();
  // Three failures never set isContinue, so the end comes from the time-out alone: 5 s plus the 2
  // s of the splash end make the 7 s below.
  welcome->SplashTimeout = 5.0f;
  welcome->checkAd(false);
  welcome->checkAd(false);
  welcome->checkAd(false);
  EXPECT_FALSE(welcome->isContinue);
  EXPECT_NEAR(ContinueAfter(), 7.0f, 0.05f) << "nobody waits for ever";
}

TEST_F(WelcomeTest, ReadingThePolicyOpensItOverTheConsentDialog) {
  Start();
  ContinueAfter();
  h.Click("privacy_btn");
  auto& requests = h.world().GetSystem<engine::WebRequestSystem>();
  // The page is read on a worker thread: give it real time.
  for (int i = 0; i < 5000 && !(requests.pendingCount() == 0 && h.Find("PolicyDialog")); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    h.Step();
  }
  ASSERT_NE(h.Find("PolicyDialog"), nullptr);
  // The keys are the dialog's, not the consent dialog's under it.
  frontendtest::Key(h, engine::Key::Right);
  // Pages count from 0, so one key press leads to page 1. This needs a policy text of at least two
  // pages.
  EXPECT_EQ(h.Find("PolicyDialog")->GetComponent<platform::PolicyDialog>()->page(), 1) << "Right turns the page";
  frontendtest::Key(h, engine::Key::Escape);
  EXPECT_EQ(h.Find("PolicyDialog"), nullptr) << "Escape closes it";
  EXPECT_NE(h.Find("PrivacyDialog"), nullptr) << "the consent dialog stays open and can be agreed to";
}

// The policy page is read on a worker thread: give it real time.
bool PolicyDialogOpens(harness::Harness& h, int waitMs = 2000) {
  auto& requests = h.world().GetSystem<engine::WebRequestSystem>();
  for (int i = 0; i < waitMs && !(requests.pendingCount() == 0 && h.Find("PolicyDialog")); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    h.Step();
  }
  return h.Find("PolicyDialog") != nullptr;
}

// One row of the table below. The name becomes part of the test name, so it may hold only letters,
// digits and underscores.
struct PolicyWebCase {
  const char* name;
  const char* link;
  bool opensTheBrowser;
};

class PolicyWebButton : public ::testing::TestWithParam<PolicyWebCase> {};

TEST_P(PolicyWebButton, OpensTheWebPageOrThePackagedPage) {
  // Set before the harness exists, so the scene finds the link from its first frame.
  engine::Settings::Set("policyLink", GetParam().link);
  std::vector<std::string> opened;
  engine::SetLinkSpawner([&opened](const std::vector<std::string>& argv) {
    opened.push_back(argv.back());
    return true;
  });
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("Policy"));
  h.Step();
  h.Click("ButtonWeb");
  // That no dialog opens can be seen only by waiting to the end, so the browser case gets 100
  // rounds, while the others stop early once the dialog is up.
  const bool dialog = PolicyDialogOpens(h, GetParam().opensTheBrowser ? 100 : 2000);
  // The spawner and the settings are global and outlive this test. They are put back before the
  // checks, and the spawner also holds a reference to the local list.
  engine::SetLinkSpawner(nullptr);
  engine::Settings::Clear();
  if (GetParam().opensTheBrowser) {
    EXPECT_EQ(opened, (std::vector<std::string>{GetParam().link}));
    EXPECT_FALSE(dialog);
  } else {
    EXPECT_TRUE(opened.empty()) << "nothing but a web page goes to the browser";
    EXPECT_TRUE(dialog) << "the packaged policy page is shown instead";
  }
}

// A web address goes to the spawner unchanged. A file address must not, although a link is set: it
// leads to the packaged page just as a missing link does.
INSTANTIATE_TEST_SUITE_P(Links, PolicyWebButton,
                         ::testing::Values(PolicyWebCase{"noLinkSet", "", false},
                                           PolicyWebCase{"aWebPage", "https://policy.example/ridora", true},
                                           PolicyWebCase{"aLocalFile", "file:///etc/passwd", false}),
                         [](const ::testing::TestParamInfo<PolicyWebCase>& p) { return std::string(p.param.name); });

TEST(PolicySceneTest, YesAndNoAreRecordedAndSaved) {
  {
    harness::Harness h;
    ASSERT_TRUE(h.LoadScene("Policy"));
    h.Step();
    EXPECT_NE(h.Find("Panel1"), nullptr);
    // Find passes over inactive objects, so null here means the panel is not showing.
    EXPECT_EQ(h.Find("Panel2"), nullptr);
    h.Click("ButtonPartners");
    EXPECT_NE(h.Find("Panel2"), nullptr);
    EXPECT_EQ(h.Find("Panel1"), nullptr);
    h.Click("ButtonPanel2Back");
    h.Click("ButtonNo");
    EXPECT_EQ(VariblesGlobal::AdmobNPA, 1);
    // Reset drops the values in memory and the next line clears the static, so the 1 seen after
    // ApplyAll can come only from what was saved.
    engine::Preferences::Reset();
    VariblesGlobal::AdmobNPA = 0;
    game::PlayerSettings::ApplyAll();  // the next start
    EXPECT_EQ(VariblesGlobal::AdmobNPA, 1) << "the answer outlives the run";
    EXPECT_NE(h.Find("Panel3"), nullptr);
    EXPECT_EQ(h.Find("Panel1"), nullptr);
    h.Click("ButtonPanel3Agree");
    EXPECT_EQ(h.world().activeSceneName(), "main");
  }
  // The first harness ends with the block above, so the two worlds never exist together. Yes goes
  // straight to main, whereas No passes through Panel3 first.
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("Policy"));
  h.Step();
  h.Click("ButtonYes");
  EXPECT_EQ(VariblesGlobal::AdmobNPA, 0);
  EXPECT_EQ(h.world().activeSceneName(), "main");
}

}  // namespace
