/*
 * Shows the policy page: instantiates the dialog resource, finds the script on it, and hands that
 * the parsed text and the button callback.
 */
#include "platform/device/DeviceUtils.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "platform/device/HtmlText.h"
#include "platform/device/PolicyDialog.h"

namespace platform {

bool DeviceUtils::ShowPrivacy(engine::World& activity, const std::string& html, ButtonInterface listener) {
  engine::GameObject* dialog = activity.Instantiate(kPolicyDialog);
  PolicyDialog* script = dialog ? dialog->GetComponent<PolicyDialog>() : nullptr;
  if (!script) {
    engine::Log::Error(std::string("The policy page cannot be shown: the dialog ") + kPolicyDialog +
                       " is missing or has no PolicyDialog. Run ridora-content-check.");
    // An object without the script could not be opened or report a button, so it is not left in
    // the world.
    if (dialog) activity.Destroy(dialog);
    return false;
  }
  script->Open(ParseHtmlText(html), std::move(listener));
  return true;
}

}  // namespace platform
