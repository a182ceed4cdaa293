// The device layer's ad services: the configuration document (its format,
// fetched over HTTP from a server on the loopback address, from file://,
// malformed and unreachable), the network state and its error dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/AppInfo.h"
#include "engine/device/WebRequestSystem.h"
#include "game/ads/HouseCreatives.h"
#include "platform/device/AdConfig.h"
#include "platform/device/NetworkErrorDialog.h"
#include "platform/device/Tools.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

namespace fs = std::filesystem;
using platform::AdConfig;
using adstest::FreePort;
using adstest::LoopbackServer;
using platform::Tools;

// ---- the document ------------------------------------------------------------------

struct BadDocument {
  // Becomes the last part of the test's name, where GoogleTest accepts only letters, digits and
  // underscores.
  const char* name;
  const char* text;
  // A piece of the expected message, not all of it. For wrong values it is the dotted path of the
  // field, so the text leads to the place in the document.
  const char* fault;
};

class AdConfigFaults : public ::testing::TestWithParam<BadDocument> {};

// Parsing has to return false and also name the cause, since the message is what a person editing
// the configuration gets to see.
TEST_P(AdConfigFaults, AreRefusedWithTheReason) {
  AdConfig config;
  std::string error;
  EXPECT_FALSE(platform::ParseAdConfig(GetParam().text, config, error));
  EXPECT_NE(error.find(GetParam().fault), std::string::npos) << error;
}

// The cases go from the outside in: text that breaks off, a wrong top-level type, the missing
// "networks" key, then wrong types of single fields. A field of the wrong type refuses the whole
// document and is not replaced by a default.
INSTANTIATE_TEST_SUITE_P(
    Documents, AdConfigFaults,
    ::testing::Values(BadDocument{"NotJson", "{\"networks\": ", "not a JSON document"},
                      BadDocument{"NotAnObject", "[1, 2]", "must be a JSON object"},
                      BadDocument{"NoNetworks", "{\"units\": {}}", "\"networks\""},
                      BadDocument{"EnabledIsText", R"({"networks": {"admob": {"enabled": "yes"}}})",
                                  "networks.admob.enabled must be true or false"},
                      BadDocument{"UnitIsNumber", R"({"networks": {"audience": {"banner": 7}}})",
                                  "networks.audience.banner must be a text"},
                      BadDocument{"CreativeNotObject", R"({"networks": {}, "units": {"u": 1}})", "units.u"}),
    [](const auto& p) { return std::string(p.param.name); });

// A bad link is milder than a wrong type: the link becomes empty, a warning names it, and the rest
// of the document, including that unit's picture, is still used.
TEST(AdConfigTest, NetworksLeftOutAreDisabledAndOnlyHttpsLinksAreKept) {
  AdConfig config;
  std::string error, warnings;
  // The raw string needs its own delimiter because the text contains a closing parenthesis
  // followed by a quote, after alert(1), which would end a plain raw string early.
  const std::string doc = R"doc({"networks": {"applovin": {"enabled": true, "interstitial": "i",
      "banner": "b", "mediumrect": "m"}}, "units": {"i": {"image": "house:chapter2", "link": "javascript:alert(1)"},
      "b": {"image": "house:chapter2-banner", "link": "https://example.com/x", "title": "T"}}})doc";
  const bool parsed = platform::ParseAdConfig(doc, config, error, &warnings);
  ASSERT_TRUE(parsed) << error;
  EXPECT_FALSE(config.admob.enabled);
  EXPECT_FALSE(config.audience.enabled);
  EXPECT_TRUE(config.applovin.enabled);
  EXPECT_EQ(config.applovin.mediumrect, "m");
  EXPECT_EQ(config.units.at("i").link, "") << "not https: dropped";
  EXPECT_NE(warnings.find("units.i.link"), std::string::npos);
  EXPECT_EQ(config.units.at("b").link, "https://example.com/x");
  EXPECT_EQ(config.units.at("b").title, "T");
}

// Checks the configuration that ships with the game: three networks with three units each, so nine
// units, each needing a creative, a picture that can be drawn and an https link.
TEST(AdConfigTest, PackagedConfigurationEnablesAllThreeWithTheGamesOwnPictures) {
  std::ifstream in(std::string(RIDORA_SOURCE_CONTENT_DIR) + "/config/ads.json");
  ASSERT_TRUE(in) << "content/config/ads.json is missing";
  std::string text((std::istreambuf_iterator<char>(in)), {});
  AdConfig config;
  std::string error;
  ASSERT_TRUE(platform::ParseAdConfig(text, config, error)) << error;
  for (const platform::AdNetworkEntry* e : {&config.admob, &config.applovin, &config.audience}) {
    EXPECT_TRUE(e->enabled);
    for (const std::string& unit : {e->interstitial, e->banner, e->mediumrect}) {
      ASSERT_TRUE(config.units.count(unit)) << unit << " has no creative";
      const platform::AdCreative& c = config.units.at(unit);
      // rfind with position 0 looks only at the start, so this is a prefix test. It also guards
      // the substr(6) below, "house:" being six characters long.
      ASSERT_EQ(c.image.rfind("house:", 0), 0u) << unit;
      engine::Picture picture;
      EXPECT_TRUE(game::HouseCreatives::Draw(c.image.substr(6), picture)) << c.image;
      EXPECT_EQ(c.link.rfind("https://", 0), 0u) << unit;
    }
  }
}

// ---- fetching it -----------------------------------------------------------------------

// What the four handlers received, in order.
struct Received {
  std::vector<std::string> calls;
  bool done = false;
};

// The handlers write into r through a reference, so r must outlive the request. Each network
// leaves one line, such as "admob on ai,ab,am" for the interstitial, banner and medium rectangle
// units.
void Initiate(engine::World& world, const std::string& url, Received& r) {
  auto entry = [&r](const char* name) {
    return [&r, name](bool on, std::string i, std::string b, std::string m) {
      r.calls.push_back(std::string(name) + (on ? " on " : " off ") + i + "," + b + "," + m);
    };
  };
  Tools::InitiateNetworkJSON(world, url, entry("admob"), entry("applovin"), entry("audience"), [&r] {
    r.calls.push_back("done");
    r.done = true;
  });
}

class ConfigFetch : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = engine::AppInfo::DataDir() + "/served";
    fs::create_directories(folder_);
  }
  // The stream is a temporary that closes with the statement, so the file is complete before any
  // request can read it.
  void Serve(const std::string& name, const std::string& text) { std::ofstream(folder_ + "/" + name) << text; }
  // Only useful when a document is expected to arrive. A failed fetch calls no handler, so done
  // would stay false for the full five seconds; such tests use Drain.
  bool Wait(Received& r) {
    return adstest::StepUntil(h, [&] { return r.done; }, 5.0);
  }
  // Steps until nothing is pending on the web loader.
  void Drain() {
    adstest::StepUntil(h, [&] { return h.world().GetSystem<engine::WebRequestSystem>().pendingCount() == 0; }, 20.0);
    // One more frame after the queue is empty, so that code which handles the finished request a
    // frame later has run before the test looks.
    h.Step();
  }

  harness::Harness h;
  std::string folder_;
  // The unit names all differ, the first letter giving the network and the second the format, so
  // two swapped arguments show up in the recorded calls. AppLovin is off but still has names, to
  // show that its handler is called with them all the same.
  const std::string kDoc = R"({"networks": {"admob": {"enabled": true, "interstitial": "ai", "banner": "ab",
      "mediumrect": "am"}, "applovin": {"enabled": false, "interstitial": "li", "banner": "lb", "mediumrect": "lm"},
      "audience": {"enabled": true, "interstitial": "fi", "banner": "fb", "mediumrect": "fm"}},
      "units": {"ai": {"image": "house:chapter2", "link": "https://example.com/"}}})";
};

TEST_F(ConfigFetch, FromAServerOnTheLoopbackAddress) {
  Serve("ads.json", kDoc);
  LoopbackServer server(folder_);
  // Stops here when the server is missing, so that a machine without it fails with this message
  // and not with a puzzling timeout.
  ASSERT_TRUE(server.up()) << "python3 -m http.server did not start";
  Received r;
  Initiate(h.world(), server.Url("ads.json"), r);
  ASSERT_TRUE(Wait(r));
  EXPECT_EQ(r.calls, (std::vector<std::string>{"admob on ai,ab,am", "applovin off li,lb,lm", "audience on fi,fb,fm",
                                               "done"}));
  // The handlers carry only unit names. The creatives behind them reach the rest of the game
  // through the catalog, which the same fetch has to fill.
  ASSERT_TRUE(platform::AdCatalog::Find("ai").has_value());
  EXPECT_EQ(platform::AdCatalog::Find("ai")->image, "house:chapter2");

  // The same server without the document: a 404 is reported, nothing called.
  engine::LogCapture log;
  Received missing;
  Initiate(h.world(), server.Url("none.json"), missing);
  // Nothing will be called, so the test waits for the loader to be idle. Checking earlier would
  // pass merely because the answer had not come yet.
  Drain();
  EXPECT_TRUE(missing.calls.empty());
  EXPECT_TRUE(log.Contains("the server answered 404")) << "a clear log line";
}

TEST_F(ConfigFetch, FromTheContentFolderAsAFileAddress) {
  Received r;
  Initiate(h.world(), Tools::StreamingAssetsPath(h.world()) + "/config/ads.json", r);
  ASSERT_TRUE(Wait(r));
  // Three networks and the final "done". The size is asserted first because the next line reads
  // calls[0].
  ASSERT_EQ(r.calls.size(), 4u);
  EXPECT_EQ(r.calls[0].rfind("admob on house-admob-interstitial,house-admob-banner,house-admob-mrec", 0), 0u)
      << r.calls[0];
}

// Three ways to fail: a file that is not JSON, a file that does not exist, and an address where
// nobody answers. In each case no handler may run, not even the final one, so the game does not
// start networks on half a configuration.
TEST_F(ConfigFetch, MalformedOrUnreachableCallsNothingAndSaysWhatToCheck) {
  Serve("broken.json", "{\"networks\": {\"admob\": ");
  struct Case {
    std::string url;
    const char* why;
  };
  // FreePort has closed its socket again, so a connection to this port is refused at once and does
  // not have to time out.
  int closedPort = FreePort();
  for (const Case& c : {Case{"file://" + folder_ + "/broken.json", "not a JSON document"},
                        Case{"file://" + folder_ + "/absent.json", "absent.json"},
                        Case{"http://127.0.0.1:" + std::to_string(closedPort) + "/ads.json", "could not be used"}}) {
    SCOPED_TRACE(c.url);
    // A new capture for each case, so a line logged by an earlier one cannot satisfy the checks
    // below.
    engine::LogCapture log;
    Received r;
    Initiate(h.world(), c.url, r);
    Drain();
    EXPECT_TRUE(r.calls.empty());
    EXPECT_TRUE(log.Contains(c.why));
    EXPECT_TRUE(log.Contains("adsConfigAddress")) << "the log line says which setting to check";
  }
}

// ---- the network state -------------------------------------------------------------------

class NetworkState : public ::testing::Test {
 protected:
  void SetUp() override {
    // The network check reads Linux's /proc and /sys. Pointing it at a folder of the test's own
    // makes the result independent of the machine's real connection.
    root_ = engine::AppInfo::DataDir() + "/sysroot";
    fs::create_directories(root_ + "/proc/net");
    platform::DeviceUtils::SetSystemRoot(root_);
  }
  // Rewrites both tables on every call. Leaving out v6 empties the IPv6 table, so no route from an
  // earlier step remains.
  void Routes(const std::string& v4, const std::string& v6 = "") {
    std::ofstream(root_ + "/proc/net/route")
        << "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n" << v4;
    std::ofstream(root_ + "/proc/net/ipv6_route") << v6;
  }
  // Files written here persist between calls, so an interface keeps its state until it is set
  // again. Tests depend on that when they change only the routes.
  void State(const std::string& iface, const std::string& state) {
    fs::create_directories(root_ + "/sys/class/net/" + iface);
    std::ofstream(root_ + "/sys/class/net/" + iface + "/operstate") << state << "\n";
  }
  harness::Harness h;
  std::string root_;
};

// Destination and mask are both zero, which matches every address and makes this a default route.
// Flags 0003 are "up" (1) plus "gateway" (2).
const char* kDefaultV4 = "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
// The mask 00FFFFFF covers three bytes of a real network, so this route reaches only neighbours.
// The interface is up and the table is not empty, yet nothing leads outside.
const char* kLocalOnlyV4 = "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";

// Being connected takes both a default route and an interface that is up, and that interface must
// not be loopback. Each step breaks or restores one of these while the others hold.
TEST_F(NetworkState, DefaultRouteOnAnInterfaceThatIsUp) {
  State("eth0", "up");
  Routes(kDefaultV4);
  EXPECT_TRUE(Tools::checkNetwork(h.world()));
  State("eth0", "down");
  EXPECT_FALSE(Tools::checkNetwork(h.world())) << "the cable is out";
  State("eth0", "up");
  Routes(kLocalOnlyV4);
  EXPECT_FALSE(Tools::checkNetwork(h.world())) << "no route out";
  Routes("lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n");
  EXPECT_FALSE(Tools::checkNetwork(h.world())) << "loopback is no network";
  State("wlan0", "up");
  // In the IPv6 table a destination of all zeros with prefix length 00 is the default route, and
  // the last field names the interface. That is why wlan0 was marked as up just before, while IPv4
  // stays local only.
  Routes(kLocalOnlyV4, "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                       "fe800000000000000000000000000001 00000400 00000001 00000000 00000003 wlan0\n");
  EXPECT_TRUE(Tools::checkNetwork(h.world())) << "an IPv6 default route counts";
  // Without the route files nothing can be read, and that has to count as no network and not as an
  // error.
  fs::remove_all(root_ + "/proc");
  EXPECT_FALSE(Tools::checkNetwork(h.world()));
}

TEST_F(NetworkState, ErrorDialogShowsOnceAndClosesItselfWhenTheNetworkReturns) {
  State("eth0", "up");
  Routes(kLocalOnlyV4);
  Tools::CheckNetworkShowDialog(h.world());
  // Called twice before any frame runs, so the second call must notice a dialog that was only just
  // made.
  Tools::CheckNetworkShowDialog(h.world());
  h.Step();
  ASSERT_NE(h.Find(platform::NetworkErrorDialog::kObjectName), nullptr);
  int dialogs = 0;
  // Destroyed objects may still be in the world's list, so only those alive are counted; the
  // comparison adds 1 for a match and 0 otherwise.
  for (const auto& o : h.world().objects())
    dialogs += o->Alive() && o->name() == platform::NetworkErrorDialog::kObjectName;
  EXPECT_EQ(dialogs, 1);
  h.StepSeconds(3.0f);
  EXPECT_NE(h.Find(platform::NetworkErrorDialog::kObjectName), nullptr) << "stays while the network is missing";
  // Only the route table changes here and no code is told, so the dialog has to look for itself.
  // The test gives it 1.2 seconds to notice and close.
  Routes(kDefaultV4);
  h.StepSeconds(1.2f);
  EXPECT_EQ(h.Find(platform::NetworkErrorDialog::kObjectName), nullptr) << "closed itself";
  Tools::CheckNetworkShowDialog(h.world());
  h.Step();
  EXPECT_EQ(h.Find(platform::NetworkErrorDialog::kObjectName), nullptr) << "no dialog with a network";
}

TEST_F(NetworkState, TheAdManagerChecksEveryTenSecondsAndThePlayerCanCloseTheDialog) {
  State("eth0", "up");
  Routes(kLocalOnlyV4);
  // The fake system files must be ready before this line, because the constructor already steps
  // frames. This world has its own harness, and the one from the fixture is not stepped.
  adstest::AdsWorld w;
  w.h.Step();
  ASSERT_NE(w.h.Find(platform::NetworkErrorDialog::kObjectName), nullptr) << "the first check is in the first frame";
  w.h.Click("Close");
  w.h.Step();
  EXPECT_EQ(w.h.Find(platform::NetworkErrorDialog::kObjectName), nullptr);
  // Eight seconds stay clear of the ten second interval even though some time passed before the
  // click. With the next 2.5 the total is 10.5, just beyond it, so the second check has run.
  w.h.StepSeconds(8.0f);
  EXPECT_EQ(w.h.Find(platform::NetworkErrorDialog::kObjectName), nullptr);
  w.h.StepSeconds(2.5f);
  EXPECT_NE(w.h.Find(platform::NetworkErrorDialog::kObjectName), nullptr) << "asked again 10 s later";
}

}  // namespace
