#pragma once
// The desktop ad network: every unit identifier is looked up in the ad
// catalogue of the configuration (platform::AdCatalog), whose entry names a
// picture, a headline and a click-through link. Pictures are the game's own
// ("house:NAME", drawn by the picture source the game installs) or PNG/JPEG
// files fetched over http(s) or read from file:// addresses.
//
// Views are interface panels in screen pixels: the banner 320 x 50 and the
// medium rectangle 300 x 250 at their positions. An interstitial covers the
// screen above everything, pauses the game (time scale 0) and offers its
// close button after kCloseDelaySeconds of real time. A click on an ad opens
// its https:// link with the safe link opener. A loaded ad can be shown for
// kExpirySeconds.
//
// Every event is delivered on the main thread in a later frame than the call
// that caused it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Picture.h"
#include "platform/ads/AdSdk.h"

namespace platform {

// Draws the game's own picture `name` into `out`; false for an unknown name.
using HousePictureSource = std::function<bool(std::string_view name, engine::Picture& out)>;

class HouseAdSdk : public AdSdk {
 public:
  static constexpr float kCloseDelaySeconds = 3.0f;
  static constexpr double kExpirySeconds = 3600.0;
  static constexpr float kRefreshSeconds = 30.0f;
  static constexpr float kFetchTimeoutSeconds = 10.0f;
  static constexpr int kViewSortingOrder = 20;          // above the loading screen
  static constexpr int kInterstitialSortingOrder = 40;  // above every view
  // Names of the objects a shown interstitial is made of.
  static constexpr const char* kInterstitialName = "HouseInterstitial";
  static constexpr const char* kCloseButtonName = "HouseInterstitialClose";

  HouseAdSdk(engine::World& world, std::string network);
  ~HouseAdSdk() override;

  const std::string& network() const override { return network_; }
  void Initialize(std::function<void(const std::string& status)> done) override;
  std::unique_ptr<AdUnit> Create(AdFormat format, const std::string& unitId, AdPosition position) override;

  // Installs the game's picture source (process-wide; reset by ProcessState).
  static void SetPictureSource(HousePictureSource source);
  // Decodes a PNG or JPEG; false with a message in `error`.
  static bool DecodePicture(const std::string& bytes, engine::Picture& out, std::string& error);

 private:
  engine::World& world_;
  std::string network_;
};

}  // namespace platform
