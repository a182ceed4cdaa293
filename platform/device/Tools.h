#pragma once
// The door to the device's own services (the phone's utility class; on the
// desktop, DeviceUtils). This file holds the privacy operations: the consent
// record in the preference store and the packaged policy page shown in the
// device's policy dialog.
//
// Calls that need the running application take its world (the "activity").

#include <functional>
#include <string>

namespace engine {
class World;
}

namespace platform {

class Tools {
 public:
  // A button of the policy dialog was pressed (its index).
  using OnPrivacyButton = std::function<void(int button)>;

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
};

}  // namespace platform
