#pragma once
// The door to the device's own services (the phone's utility class; on the
// desktop, DeviceUtils): the privacy operations (the consent record in the
// preference store and the packaged policy page shown in the device's policy
// dialog), the network state with its error dialog, and the remote ad
// configuration.
//
// Calls that need the running application take its world (the "activity").

#include <functional>
#include <string>

#include "platform/device/DeviceUtils.h"

namespace engine {
class World;
}

namespace platform {

class Tools {
 public:
  // A button of the policy dialog was pressed (its index).
  using OnPrivacyButton = std::function<void(int button)>;
  // One network's entry of the ad configuration.
  using OnNetwork = std::function<void(bool isEnable, std::string interstitial_unit, std::string banner_unit,
                                       std::string mediumrect_unit)>;
  // The ad configuration has been delivered completely.
  using OnNetworkTriggered = std::function<void()>;

  // The one instance, made on first request; it owns the policy-page sequence.
  static Tools& getInstance();

  // Preference-store key whose presence records the privacy consent: the
  // application's package identifier followed by "_privacy".
  static std::string PrivacyKey();

  // True if the consent record exists. With `submit` and no record yet, writes
  // it (value 1), flushes the store and returns false (the state before the call).
  static bool isPrivacyAgree(bool submit);

  // The packaged read-only assets as a URL: file:// and the content folder.
  static std::string StreamingAssetsPath(engine::World& activity);

  // Reads the page at the assets location followed by `BaseDir` through the
  // web loader and, for an .html page, shows it with Show. A plain file path
  // (no "://") shows nothing; a read error is logged and shows nothing.
  void ShowPrivacyPath(engine::World& activity, const std::string& BaseDir, OnPrivacyButton button = {});

  // Shows the policy's HTML text in the device's policy dialog; the pressed
  // button's index goes to `b` (when given). Title and button names are not
  // passed on: the dialog has its own.
  void Show(engine::World& activity, const std::string& pathPrivacy, const std::string& title,
            const std::string& positiveButtonName, const std::string& negativeButtonName, OnPrivacyButton b);

  // Whether the device has a usable network connection.
  static bool checkNetwork(engine::World& activity);
  // Shows the device's network error dialog.
  static void showNetworkError(engine::World& activity);
  // Shows the network error dialog when there is no network.
  static void CheckNetworkShowDialog(engine::World& activity);
  // Fetches the ad configuration at `jsonURL` and calls the handlers on the
  // main thread: one per network, then `done`. A missing handler is skipped.
  // A document that cannot be read calls none of them (the reason is logged).
  static void InitiateNetworkJSON(engine::World& activity, const std::string& jsonURL, OnNetwork admob,
                                  OnNetwork applovin, OnNetwork audience, OnNetworkTriggered done);
};

// Forwards the device's configuration calls to the handlers.
class NetworkJSONInterface : public JsonInterface {
 public:
  Tools::OnNetwork onAdmob;
  Tools::OnNetwork onApplovin;
  Tools::OnNetwork onAudience;
  Tools::OnNetworkTriggered onNetworkTriggered;

  void onAdmobNetwork(bool isEnable, std::string interstitial_unit, std::string banner_unit,
                      std::string mediumrect_unit) override;
  void onApplovinNetwork(bool isEnable, std::string interstitial_unit, std::string banner_unit,
                         std::string mediumrect_unit) override;
  void onAudienceNetwork(bool isEnable, std::string interstitial_unit, std::string banner_unit,
                         std::string mediumrect_unit) override;
  void onExecute() override;
};

}  // namespace platform
