/*
 * Replaces the ad networks with fakes and lets a test play the network's part. AdsWorld names the
 * fake networks, installs a factory for FakeSdk, writes a configuration file and loads a scene
 * with the manager, then steps frames until a network has started. From there the manager's
 * adapters create FakeUnit objects, which record what is asked of them and report back when the
 * test calls Loaded, Failed, Closed or DisplayFailed. FakeNetwork is the shared record through
 * which tests find the units. The socket helpers and LoopbackServer serve tests that fetch over
 * real HTTP.
 */
#pragma once
// Test support for the ad code: an SDK whose loads, closes and failures the
// test drives by hand, and a world with the ad manager configured from a
// configuration file written by the test.

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/device/AppInfo.h"
#include "engine/device/Settings.h"
#include "game/ads/AdsAdmob.h"
#include "game/ads/AdsApplovin.h"
#include "game/ads/AdsAudience.h"
#include "game/ads/AdsManager.h"
#include "platform/ads/AdSdk.h"
#include "tests/harness/Harness.h"


namespace adstest {

// Binds to port 0, which lets the kernel pick an unused port, and reads the choice back with
// getsockname. The socket is closed before returning, so nothing listens on the port: a server can
// take it, or a test can use it as an address that refuses connections.
inline int FreePort() {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(s);
  // The socket address holds the port in network byte order, and callers need it in host order to
  // print it into a URL.
  return ntohs(a.sin_port);
}

// A completed connect proves that the server is listening already, which a running process alone
// would not.
inline bool Accepts(int port) {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return ok;
}

// python3 -m http.server serving a folder on the loopback address, for as long as it lives.
class LoopbackServer {
 public:
  // Returns once the server accepts connections or after 500 tries of 10 ms, about five seconds.
  // It reports no failure itself, so callers have to check up() before using Url().
  explicit LoopbackServer(const std::string& folder) : port_(FreePort()) {
    std::string port = std::to_string(port_);
    std::vector<std::string> args = {"python3", "-m", "http.server", port, "--bind", "127.0.0.1", "--directory", folder};
    // posix_spawnp wants a null-terminated array of mutable pointers. These point into the strings
    // of args, so args must not change or go away before the spawn.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // Descriptors 1 and 2 are the child's output and error streams; sending them to /dev/null
    // keeps the server's request log out of the test output.
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, "python3", &quiet, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&quiet);
    for (int i = 0; i < 500 && pid_ > 0 && !Accepts(port_); ++i) ::usleep(10000);
  }
  // The wait after the signal reaps the child and blocks until it has ended, so no process is left
  // behind when the test goes on.
  ~LoopbackServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  bool up() const { return pid_ > 0 && Accepts(port_); }
  std::string Url(const std::string& file) const { return "http://127.0.0.1:" + std::to_string(port_) + "/" + file; }

 private:
  int port_;
  // Stays -1 when the spawn fails, and the destructor relies on that: kill with -1 would signal
  // every process the user may signal.
  pid_t pid_ = -1;
};


struct FakeNetwork;

// Calls from the adapter only change counters and flags here. The answers are separate methods
// that run the callbacks synchronously, so a test can check the adapter's state right after them.
class FakeUnit : public platform::AdUnit {
 public:
  FakeUnit(FakeNetwork& network, platform::AdFormat format, std::string unit, platform::AdPosition position)
      : network_(network), format_(format), unit_(std::move(unit)), position(position) {}
  ~FakeUnit() override;
  platform::AdFormat format() const override { return format_; }
  const std::string& unitId() const override { return unit_; }
  // Drops the loaded state as a real reload would, and calls nothing back. The load stays open
  // until the test answers it.
  void Load(const platform::AdRequest& request) override {
    ++loads;
    lastRequest = request;
    loaded = false;
  }
  // Setting expired makes a loaded ad unusable without any callback, so an adapter finds out only
  // by asking just before it shows the ad.
  bool IsLoaded() const override { return loaded && !expired; }
  void Show() override {
    ++shows;
    visible = true;
  }
  void Hide() override {
    ++hides;
    visible = false;
  }
  void SetPosition(platform::AdPosition p) override { position = p; }
  void SetAutoRefresh(bool on) override { autoRefresh = on; }
  void AttachTo(engine::GameObject* h) override { holder = h; }

  // What the network answers.
  void Loaded() {
    loaded = true;
    if (onLoaded) onLoaded();
  }
  void Failed(const std::string& error = "no fill") {
    if (onFailed) onFailed(error);
  }
  void Closed() {
    visible = false;
    if (onClosed) onClosed();
  }
  void DisplayFailed() {
    visible = false;
    if (onDisplayFailed) onDisplayFailed("cannot show");
  }

  FakeNetwork& network_;
  platform::AdFormat format_;
  std::string unit_;
  platform::AdPosition position;
  platform::AdRequest lastRequest;
  engine::GameObject* holder = nullptr;
  int loads = 0, shows = 0, hides = 0;
  bool loaded = false, expired = false, visible = false, autoRefresh = false;
};

// Units of one network: the live ones, newest last, and how many were made.
struct FakeNetwork {
  std::string name;
  std::string key;
  std::vector<std::string> testDevices;
  // Not owned: the adapter holds the unique_ptr and FakeUnit's destructor removes the entry. A
  // pointer taken from here dies with the adapter's unit.
  std::vector<FakeUnit*> created;  // alive
  // Not reduced when a unit is destroyed. A count of 2 with one live unit therefore shows that the
  // adapter replaced its object.
  std::map<platform::AdFormat, int> made;
  bool initialised = false;
  // The newest unit of a format.
  FakeUnit* Newest(platform::AdFormat format) const {
    for (auto it = created.rbegin(); it != created.rend(); ++it)
      if ((*it)->format() == format) return *it;
    return nullptr;
  }
  // Units of a format made so far, disposed of or not.
  int Count(platform::AdFormat format) const {
    auto it = made.find(format);
    return it == made.end() ? 0 : it->second;
  }
};

// Defined down here because it needs the complete FakeNetwork, which is only declared ahead of
// FakeUnit.
inline FakeUnit::~FakeUnit() { std::erase(network_.created, this); }

class FakeSdk : public platform::AdSdk {
 public:
  explicit FakeSdk(FakeNetwork& n) : n_(n) {}
  const std::string& network() const override { return n_.name; }
  // Answers within the call, and sets the flag first so that it already holds when the adapter
  // reacts.
  void Initialize(std::function<void(const std::string&)> done) override {
    n_.initialised = true;
    if (done) done("ok");
  }
  void SetKey(const std::string& key) override { n_.key = key; }
  void AddTestDevice(const std::string& id) override { n_.testDevices.push_back(id); }
  std::unique_ptr<platform::AdUnit> Create(platform::AdFormat format, const std::string& unit,
                                           platform::AdPosition position) override {
    auto u = std::make_unique<FakeUnit>(n_, format, unit, position);
    n_.created.push_back(u.get());
    ++n_.made[format];
    return u;
  }

 private:
  FakeNetwork& n_;
};

// Writes a configuration file; each flag enables one network. Units are
// "<network>-interstitial", "<network>-banner", "<network>-mrec".
inline std::string WriteConfig(bool admob, bool applovin, bool audience) {
  auto entry = [](const char* name, bool on) {
    std::string n = name;
    return "\"" + n + "\": {\"enabled\": " + (on ? "true" : "false") + ", \"interstitial\": \"" + n +
           "-interstitial\", \"banner\": \"" + n + "-banner\", \"mediumrect\": \"" + n + "-mrec\"}";
  };
  std::string path = engine::AppInfo::DataDir() + "/ads-test.json";
  std::filesystem::create_directories(engine::AppInfo::DataDir());
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // its address is returned.
  std::ofstream(path) << "{\"networks\": {" << entry("admob", admob) << ", " << entry("applovin", applovin) << ", "
                      << entry("audience", audience) << "}}";
  return "file://" + path;
}

// Steps frames until `done` holds or about `seconds` of real time passed.
template <class F>
bool StepUntil(harness::Harness& h, F done, double seconds = 5.0) {
  // The limit is real time, not game time, because file and network loads take real time. The
  // condition is tested before the first step, so one that already holds costs no frame.
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    h.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// A world with the ad manager on fake networks.
class AdsWorld {
 public:
  // Declared before the harness and so destroyed after it. Units that die with the world still
  // have to remove themselves from their network's list.
  std::map<std::string, FakeNetwork> networks;
  harness::Harness h;
  bool configured = false;

  // The order matters: names, factory and configuration setting must be in place before the scene
  // is loaded, since the manager may use them from its first frame. Pass waitForConfig as false
  // when no network is going to start, or the wait runs its full five seconds.
  explicit AdsWorld(bool admob = true, bool applovin = true, bool audience = true, bool waitForConfig = true) {
    for (const char* n : {"admob", "applovin", "audience"}) networks[n].name = n;
    platform::SetAdSdkFactory([this](engine::World&, std::string_view name) {
      return std::make_unique<FakeSdk>(networks.at(std::string(name)));
    });
    engine::Settings::Set(game::AdsManager::kConfigSetting, WriteConfig(admob, applovin, audience));
    EXPECT_TRUE(h.LoadJson(R"({"objects": [{"name": "AdsManager", "components": [
        {"type": "AdsManager", "ApplovinKey": "test-key"}]}]})"));
    h.Step();
    if (waitForConfig)
      configured = StepUntil(h, [this] { return networks["admob"].initialised || networks["applovin"].initialised ||
                                                networks["audience"].initialised; });
  }

  game::AdsManager& manager() { return *game::AdsManager::getInstance(); }
  FakeNetwork& net(const std::string& name) { return networks.at(name); }
  FakeUnit* unit(const std::string& name, platform::AdFormat f) { return networks.at(name).Newest(f); }

  // Runs the ad routine and answers every interstitial load as given.
  void LoadInterstitials(bool admob, bool audience, bool applovin) {
    // The flags here follow the order in which networks are tried, admob, audience, applovin, and
    // not the order of the constructor's flags.
    manager().LoadAds();
    using F = platform::AdFormat;
    auto answer = [this](const char* n, bool ok) {
      // A network that is disabled or has no interstitial yet is passed over, so its flag has no
      // effect. For the others, false reports a failed load and does not leave it open.
      if (FakeUnit* u = unit(n, F::Interstitial); u && net(n).initialised) ok ? u->Loaded() : u->Failed();
    };
    answer("admob", admob);
    answer("audience", audience);
    answer("applovin", applovin);
  }
};

}  // namespace adstest
