#pragma once
// The desktop's stand-in for the phone's utility class: the device dialogs
// that Tools asks for, drawn with the game's own interface on top of
// whatever scene runs, the network state, toasts and the remote ad
// configuration. Answers come back on the main thread.

#include <functional>
#include <memory>
#include <string>

namespace engine {
class World;
}

namespace platform {

// Receives the ad configuration: one call per network (enable flag,
// interstitial, banner and medium-rectangle unit, in this order), then
// onExecute() once.
class JsonInterface {
 public:
  virtual ~JsonInterface() = default;
  virtual void onAdmobNetwork(bool isEnable, std::string interstitial_unit, std::string banner_unit,
                              std::string mediumrect_unit) = 0;
  virtual void onApplovinNetwork(bool isEnable, std::string interstitial_unit, std::string banner_unit,
                                 std::string mediumrect_unit) = 0;
  virtual void onAudienceNetwork(bool isEnable, std::string interstitial_unit, std::string banner_unit,
                                 std::string mediumrect_unit) = 0;
  virtual void onExecute() = 0;
};

class DeviceUtils {
 public:
  // Receives the index of the pressed dialog button.
  using ButtonInterface = std::function<void(int button)>;

  // The resource of the policy dialog.
  static constexpr const char* kPolicyDialog = "UI/PolicyDialog";

  // Shows an HTML page in the policy dialog (resource kPolicyDialog); closing
  // it reports button 0. False,
  // with an error in the log, when the dialog cannot be made.
  static bool ShowPrivacy(engine::World& activity, const std::string& html, ButtonInterface listener);

  // ---- network and configuration (DeviceNetwork.cpp) ---------------------------
  // True when the machine has a usable connection: a network interface that
  // is up and carries a default route (IPv4 or IPv6). Loopback does not count.
  static bool HasNetwork(engine::World& activity);

  // Shows the network error dialog ("NetworkErrorDialog"), unless one is on
  // screen already. It closes itself once HasNetwork answers true again, or
  // when the player presses its button. Does not wait.
  static void ShowNetworkErrorClose(engine::World& activity);

  // A short message at the bottom of the screen for about two seconds.
  static void ShowToast(engine::World& activity, const std::string& message);

  // Fetches the configuration document at `url` (http, https or file) with
  // the engine's web loader, makes its unit table the ad catalogue
  // (AdCatalog) and calls the listener's four methods on the main thread. A
  // document that cannot be fetched or read is reported in the log and no
  // listener method is called.
  static void proceedJsonObject(engine::World& activity, const std::string& url,
                                std::shared_ptr<JsonInterface> listener);

  // For tests: where HasNetwork reads proc/net/route, proc/net/ipv6_route and
  // sys/class/net/<interface>/operstate ("" = the real "/"). Reset by
  // ProcessState::ResetAll().
  static void SetSystemRoot(std::string root);
};

}  // namespace platform
