#pragma once
// The contract every ad network SDK offers the game's adapters: initialise,
// then ad objects of three formats (bottom banner 320 x 50, medium rectangle
// 300 x 250, full-screen interstitial) that load, show and hide. Results come
// back as events, always on the main thread and never from inside the call
// that caused them (a load finishes in a later frame).
//
// The desktop build's SDK is the house network (HouseAdSdk.h); tests install
// their own with SetAdSdkFactory.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace platform {

enum class AdFormat { Banner, MediumRectangle, Interstitial };

// Sizes of the view formats, in screen pixels.
constexpr int kBannerWidth = 320, kBannerHeight = 50;
constexpr int kMRecWidth = 300, kMRecHeight = 250;

// Where a view sits on the screen.
struct AdPosition {
  enum class Anchor { Bottom, Center, FromTop };
  Anchor anchor = Anchor::Bottom;
  int y = 0;  // FromTop: pixels from the screen's top edge to the view's top edge
  bool operator==(const AdPosition&) const = default;
};

// Targeting sent with a load.
struct AdRequest {
  std::vector<std::string> keywords;
};

// One ad object: a banner view, a medium-rectangle view or an interstitial.
class AdUnit {
 public:
  virtual ~AdUnit() = default;
  virtual AdFormat format() const = 0;
  virtual const std::string& unitId() const = 0;

  // Starts loading; ends with onLoaded or onFailed.
  virtual void Load(const AdRequest& request) = 0;
  // True while a loaded ad can still be shown (loaded ads expire).
  virtual bool IsLoaded() const = 0;
  // Views: become visible at their position. Interstitials: cover the screen
  // until closed (onClosed), or report onDisplayFailed.
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void SetPosition(AdPosition position) = 0;
  // Views: reload by themselves every so often while on (each reload reports again).
  virtual void SetAutoRefresh(bool on) = 0;
  // Places the ad's panel under this object (it follows the object's active state).
  virtual void AttachTo(engine::GameObject* holder) = 0;

  std::function<void()> onLoaded;
  std::function<void(const std::string& error)> onFailed;
  std::function<void()> onClosed;
  std::function<void(const std::string& error)> onDisplayFailed;
};

class AdSdk {
 public:
  virtual ~AdSdk() = default;
  virtual const std::string& network() const = 0;
  // `done` receives a status text once the SDK is ready.
  virtual void Initialize(std::function<void(const std::string& status)> done) = 0;
  virtual void SetKey(const std::string& /*key*/) {}
  virtual void AddTestDevice(const std::string& /*deviceId*/) {}
  virtual std::unique_ptr<AdUnit> Create(AdFormat format, const std::string& unitId, AdPosition position) = 0;
};

// Makes the SDK of a network ("admob", "applovin", "audience") for a world.
using AdSdkFactory = std::function<std::unique_ptr<AdSdk>(engine::World& world, std::string_view network)>;

// Replaces the factory (tests); an empty one restores the house network.
// Reset by ProcessState::ResetAll().
void SetAdSdkFactory(AdSdkFactory factory);
std::unique_ptr<AdSdk> CreateAdSdk(engine::World& world, std::string_view network);

}  // namespace platform
