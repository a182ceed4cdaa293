// The desktop house network: units resolve through the configuration's
// catalogue to the game's own pictures or to picture files, views sit where
// their network puts them, a click opens the https link with the safe opener.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/World.h"
#include "engine/device/AppInfo.h"
#include "engine/device/OpenLink.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdsAdmob.h"
#include "game/ads/HouseCreatives.h"
#include "platform/ads/HouseAdSdk.h"
#include "platform/device/AdConfig.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

using platform::AdFormat;
using platform::AdPosition;

// Tallies what one ad unit reports through its callbacks. The callbacks built in Unit hold a
// reference to it, so each test declares its Loaded before the unit, and locals destroyed in
// reverse order let the unit go first.
struct Loaded {
  int loaded = 0, failed = 0, closed = 0;
  std::string error;
};

// Creates a unit through the SDK and connects its three callbacks to the log, before the caller
// can call Load, so that no report is missed. The log is captured by reference and must outlive
// the unit.
std::unique_ptr<platform::AdUnit> Unit(platform::HouseAdSdk& sdk, AdFormat format, const std::string& id,
                                      Loaded& log, AdPosition position = {}) {
  auto unit = sdk.Create(format, id, position);
  unit->onLoaded = [&log] { ++log.loaded; };
  // Only the latest message is kept, while the counter shows how often the unit failed.
  unit->onFailed = [&log](const std::string& e) {
    ++log.failed;
    log.error = e;
  };
  unit->onClosed = [&log] { ++log.closed; };
  return unit;
}

// Gives each test a new world with an empty scene and an SDK named "admob". That name is the
// prefix of the panel objects the tests look up, such as "admobBanner" and "admobMRec".
class HouseNetwork : public ::testing::Test {
 protected:
  void SetUp() override {
    // Catalogue entries starting with "house:" are drawn by this function, so it has to be set
    // before a unit loads.
    platform::HouseAdSdk::SetPictureSource(game::HouseCreatives::Draw);
    ASSERT_TRUE(h.LoadJson(R"({"objects": []})"));
  }
  // Must stay declared before sdk, which is constructed from h.world(). Members are destroyed in
  // reverse order, so the SDK also goes before the world it uses.
  harness::Harness h;
  platform::HouseAdSdk sdk{h.world(), "admob"};
};

TEST_F(HouseNetwork, UnitsLoadInALaterFrameFromTheCatalogue) {
  // Covers three outcomes: "banner" names a known drawing, "odd" is configured but names a drawing
  // that does not exist, and "not-configured" has no entry at all.
  platform::AdCatalog::Set({{"banner", {"house:chapter2-banner", "https://example.com/", "Chapter 2"}},
                            {"odd", {"house:nothing", "", ""}}});
  Loaded a, b, c;
  auto banner = Unit(sdk, AdFormat::Banner, "banner", a);
  auto odd = Unit(sdk, AdFormat::Banner, "odd", b);
  auto unknown = Unit(sdk, AdFormat::Interstitial, "not-configured", c);
  banner->Load({});
  odd->Load({});
  unknown->Load({});
  EXPECT_EQ(a.loaded + b.failed + c.failed, 0) << "never from inside the call";
  // One frame is enough for all three results, because none of these units reads a file or the
  // network.
  h.Step();
  EXPECT_EQ(a.loaded, 1);
  EXPECT_TRUE(banner->IsLoaded());
  EXPECT_EQ(b.failed, 1);
  // The two failures are told apart by their text: this one names the missing drawing, the one
  // below names the unit id that has no entry.
  EXPECT_NE(b.error.find("nothing"), std::string::npos) << b.error;
  EXPECT_EQ(c.failed, 1);
  EXPECT_NE(c.error.find("not-configured"), std::string::npos);
}

TEST_F(HouseNetwork, PictureFilesAreReadAndBrokenOnesFail) {
  engine::Picture red;
  red.width = 8;
  red.height = 4;
  // Four bytes a pixel, 8 * 4 * 4 = 128 in all, starting as transparent black.
  red.rgba.assign(8 * 4 * 4, 0);
  // Steps from pixel to pixel and sets bytes 0 and 3, red and alpha, which gives opaque red.
  for (size_t i = 0; i < red.rgba.size(); i += 4) red.rgba[i] = red.rgba[i + 3] = 255;
  const std::string dir = engine::AppInfo::DataDir();
  std::filesystem::create_directories(dir);
  std::string error;
  ASSERT_TRUE(red.WritePng(dir + "/red.png", error)) << error;
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // unit reads it. The name ends in .png, so only the content can give the file away.
  std::ofstream(dir + "/fake.png") << "not a picture";
  platform::AdCatalog::Set({{"good", {"file://" + dir + "/red.png", "", ""}}, {"bad", {"file://" + dir + "/fake.png", "", ""}}});
  Loaded a, b;
  auto good = Unit(sdk, AdFormat::MediumRectangle, "good", a, {AdPosition::Anchor::Center, 0});
  auto bad = Unit(sdk, AdFormat::MediumRectangle, "bad", b);
  good->Load({});
  bad->Load({});
  // Waits until each unit has reported either way. Counting failures too ends the wait early when
  // a load goes wrong, and the checks below then print the error.
  ASSERT_TRUE(adstest::StepUntil(h, [&] { return a.loaded + a.failed > 0 && b.loaded + b.failed > 0; }));
  EXPECT_EQ(a.loaded, 1) << a.error;
  EXPECT_EQ(b.failed, 1);
  EXPECT_NE(b.error.find("not a PNG or JPEG"), std::string::npos) << b.error;
  good->Show();
  h.Step();
  auto* raw = h.Find("admobMRec")->GetComponentInChildren<engine::RawImage>();
  ASSERT_NE(raw, nullptr);
  // The width of 8 is that of the file written above, so the panel shows the file's picture.
  EXPECT_EQ(raw->picture->width, 8);
}

TEST_F(HouseNetwork, PicturesComeFromAWebServerToo) {
  engine::Picture green;
  green.width = 4;
  green.height = 2;
  green.rgba.assign(4 * 2 * 4, 255);
  // All bytes start at 255; clearing red and blue leaves opaque green.
  for (size_t i = 0; i < green.rgba.size(); i += 4) green.rgba[i] = green.rgba[i + 2] = 0;
  const std::string dir = engine::AppInfo::DataDir() + "/web";
  std::filesystem::create_directories(dir);
  std::string error;
  ASSERT_TRUE(green.WritePng(dir + "/green.png", error)) << error;
  adstest::LoopbackServer server(dir);
  ASSERT_TRUE(server.up()) << "python3 -m http.server did not start";
  // gone.png is never written to the served directory, so the server answers that request with
  // 404.
  platform::AdCatalog::Set({{"web", {server.Url("green.png"), "", ""}}, {"gone", {server.Url("gone.png"), "", ""}}});
  Loaded a, b;
  auto web = Unit(sdk, AdFormat::Interstitial, "web", a);
  auto gone = Unit(sdk, AdFormat::Interstitial, "gone", b);
  web->Load({});
  gone->Load({});
  ASSERT_TRUE(adstest::StepUntil(h, [&] { return a.loaded + a.failed > 0 && b.loaded + b.failed > 0; }));
  EXPECT_EQ(a.loaded, 1) << a.error;
  EXPECT_TRUE(web->IsLoaded());
  EXPECT_EQ(b.failed, 1);
  EXPECT_NE(b.error.find("404"), std::string::npos) << b.error;
}

TEST_F(HouseNetwork, ViewsSitAtTheirPositionsInScreenPixelsAndAClickOpensTheLink) {
  // The rectangles expected below are worked out for this screen size.
  engine::AppInfo::SetScreenSize(1280, 720);
  std::vector<std::string> opened;
  // Replaces the launching of a real browser: the last argument, the link, is recorded and success
  // is reported.
  engine::SetLinkSpawner([&](const std::vector<std::string>& argv) {
    opened.push_back(argv.back());
    return true;
  });
  platform::AdCatalog::Set({{"b", {"house:chapter2-banner", "https://example.com/chapter2", "Chapter 2"}},
                            {"m", {"house:characters-mrec", "", ""}}});
  Loaded a, b;
  auto banner = Unit(sdk, AdFormat::Banner, "b", a, {AdPosition::Anchor::Bottom, 0});
  auto mrec = Unit(sdk, AdFormat::MediumRectangle, "m", b, {AdPosition::Anchor::FromTop, 70});
  banner->Load({});
  mrec->Load({});
  h.Step();
  banner->Show();
  mrec->Show();
  h.Step();
  auto* bannerAd = h.Find("admobBanner")->transform().Find("Ad")->gameObject().GetComponent<engine::RectTransform>();
  // x is (1280 - 320) / 2 = 480. y counts from the bottom edge of the screen, so a banner at the
  // bottom has 0.
  EXPECT_EQ(bannerAd->screenRect(), (engine::Rect{480, 0, 320, 50})) << "bottom centre, 320 x 50 pixels";
  auto* mrecAd = h.Find("admobMRec")->transform().Find("Ad")->gameObject().GetComponent<engine::RectTransform>();
  // x is (1280 - 300) / 2 = 490. y is the lower edge of the rectangle: 720 - 70 - 250 = 400.
  EXPECT_EQ(mrecAd->screenRect(), (engine::Rect{490, 720 - 70 - 250, 300, 250})) << "70 px below the top";
  h.Click("Ad");
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/chapter2"});
  banner->Hide();
  h.Step();
  EXPECT_EQ(h.Find("admobBanner"), nullptr);
  banner.reset();
  mrec.reset();
  h.Step();
  // The search includes inactive objects because a panel that was merely hidden would also be
  // missed by Find; only a destroyed one passes here.
  EXPECT_EQ(h.world().FindIncludingInactive("admobMRec"), nullptr) << "a unit takes its panel with it";
}

// The mouse resting on the picture of an interstitial does not take the keys'
// focus from Close: Enter closes the advert and opens no link.
TEST_F(HouseNetwork, EnterWithTheMouseOnTheInterstitialClosesItAndOpensNoLink) {
  engine::AppInfo::SetScreenSize(1280, 720);
  std::vector<std::string> opened;
  engine::SetLinkSpawner([&](const std::vector<std::string>& argv) {
    opened.push_back(argv.back());
    return true;
  });
  platform::AdCatalog::Set({{"i", {"house:chapter2", "https://example.com/chapter2", "Chapter 2"}}});
  Loaded log;
  auto inter = Unit(sdk, AdFormat::Interstitial, "i", log);
  inter->Load({});
  ASSERT_TRUE(adstest::StepUntil(h, [&] { return inter->IsLoaded(); }));
  inter->Show();
  // The division is cut to whole frames, so a few extra frames make sure the count-down has ended.
  h.Step(static_cast<int>(platform::HouseAdSdk::kCloseDelaySeconds / h.frameTime()) + 5);
  ASSERT_NE(h.Find(platform::HouseAdSdk::kCloseButtonName), nullptr) << "the count-down is over";
  engine::Vec2 picture{};
  engine::GameObject* panel = h.Find(platform::HouseAdSdk::kInterstitialName);
  engine::Transform* ad = panel ? panel->transform().Find("Ad") : nullptr;
  ASSERT_TRUE(ad && engine::EventSystem::Get(h.world()).ScreenPointOf(ad->gameObject(), picture));
  auto& input = h.world().GetSystem<engine::InputSystem>();
  // Two positions, 40 pixels apart, make the mouse really move over the picture before it rests
  // there.
  for (engine::Vec2 at : {picture + engine::Vec2{-40, 0}, picture}) {  // the mouse comes to rest on it
    input.SetMousePosition(at);
    h.Step();
  }
  // The key is held for one frame and then released, so the interface sees a complete press.
  input.SetKey(engine::Key::Enter, true);
  h.Step();
  input.SetKey(engine::Key::Enter, false);
  h.Step(2);
  EXPECT_TRUE(opened.empty()) << "opened " << (opened.empty() ? "" : opened.front());
  EXPECT_EQ(h.Find(platform::HouseAdSdk::kInterstitialName), nullptr) << "Enter closes it";
  EXPECT_EQ(log.closed, 1);
}

// Draws two subjects in three variants each, six pictures in all, and checks their size and rough
// brightness.
TEST(HouseCreativesTest, EveryPictureAndVariantIsDrawnAndUnknownNamesAreRefused) {
  for (const char* name : {"chapter2", "characters"}) {
    for (const auto& [suffix, w, hgt] : {std::tuple{"", 1280, 720}, {"-banner", 640, 100}, {"-mrec", 600, 500}}) {
      engine::Picture p;
      ASSERT_TRUE(game::HouseCreatives::Draw(std::string(name) + suffix, p)) << name << suffix;
      EXPECT_EQ(p.width, w);
      EXPECT_EQ(p.height, hgt);
      engine::Color mean = p.Average(0, 0, p.width, p.height);
      // The limits apply to the sum of the three channel means, not to each one: means of 0.1, 0.1
      // and 0.2 give 0.4 and pass.
      EXPECT_GT(mean.r + mean.g + mean.b, 0.05f) << "not black";
      EXPECT_LT(mean.r + mean.g + mean.b, 2.0f) << "a night picture";
    }
  }
  engine::Picture none;
  EXPECT_FALSE(game::HouseCreatives::Draw("chapter3", none));
}

}  // namespace
