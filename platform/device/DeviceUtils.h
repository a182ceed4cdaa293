#pragma once
// The desktop's stand-in for the phone's utility class: the device dialogs
// that Tools asks for, drawn with the game's own interface on top of
// whatever scene runs.

#include <functional>
#include <string>

namespace engine {
class World;
}

namespace platform {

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
};

}  // namespace platform
