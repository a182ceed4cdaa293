#include "platform/device/Tools.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <utility>

#include "engine/app/Application.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/AppInfo.h"
#include "engine/device/Preferences.h"
#include "engine/device/WebRequestSystem.h"
#include "platform/device/DeviceUtils.h"

namespace platform {
namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
  // The size test comes first, because the subtraction would wrap around for a string shorter than
  // the tail.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A file path as the path part of a file:// URL.
std::string PercentEncodePath(const std::string& path) {
  std::string out;
  // Works on bytes, so a space becomes %20 and a two-byte UTF-8 letter becomes two escapes. They
  // must be unsigned: std::isalnum is undefined for negative values.
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      // Room for the percent sign, two hex digits and the closing zero.
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}

}  // namespace

Tools& Tools::getInstance() {
  static Tools instance;
  return instance;
}

std::string Tools::PrivacyKey() { return engine::AppInfo::Identifier() + "_privacy"; }

bool Tools::isPrivacyAgree(bool submit) {
  const std::string key = PrivacyKey();
  // The presence of the key is the consent; its value is not read.
  const bool agreed = engine::Preferences::HasKey(key);
  if (submit && !agreed) {
    engine::Preferences::SetInt(key, 1);
    engine::Preferences::Flush();
  }
  // Reports the state from before the call: the first call with submit returns false while storing
  // the consent, and later ones return true.
  return agreed;
}

std::string Tools::StreamingAssetsPath(engine::World& activity) {
  std::string dir;
  // The loader's own directory comes first, then the search by FindContentDir, then the current
  // directory. The cast gives null when the resources are of another type.
  if (auto* content = dynamic_cast<engine::ContentLoader*>(activity.resources())) dir = content->contentDir();
  if (dir.empty()) dir = engine::FindContentDir("");
  std::error_code ec;
  // The error_code overload reports failure without throwing; the directory is then used as found.
  std::filesystem::path absolute = std::filesystem::absolute(dir.empty() ? "." : dir, ec);
  std::string path = (ec ? std::filesystem::path(dir) : absolute.lexically_normal()).string();
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return "file://" + PercentEncodePath(path);
}

void Tools::ShowPrivacyPath(engine::World& activity, const std::string& BaseDir, OnPrivacyButton button) {
  // BaseDir is appended after the encoding, so it must already be in URL form.
  const std::string filePath = StreamingAssetsPath(activity) + BaseDir;
  if (filePath.find("://") == std::string::npos) return;
  engine::Log::Info("filePath.Contains //");
  engine::World* world = &activity;
  // The callback may run after this function has returned, so the path and the button function are
  // captured by value; the world is held as a plain pointer and has to be alive when the response
  // arrives.
  activity.GetSystem<engine::WebRequestSystem>().Get(
      filePath, [this, world, filePath, button](const engine::WebResponse& response) {
        if (!response.ok()) {
          engine::Log::Warn("failed to read file file: " + response.error);
          return;
        }
        // Other endings are loaded but not shown.
        if (EndsWith(filePath, ".html")) Show(*world, response.body, "", "", "", button);
      });
}

// pathPrivacy is the HTML text itself when the call comes from ShowPrivacyPath. The title and the
// button names are ignored.
void Tools::Show(engine::World& activity, const std::string& pathPrivacy, const std::string& /*title*/,
                 const std::string& /*positiveButtonName*/, const std::string& /*negativeButtonName*/,
                 OnPrivacyButton b) {
  // ShowPrivacy gets a wrapper in place of b, as calling an empty std::function would throw.
  DeviceUtils::ShowPrivacy(activity, pathPrivacy, [b](int index) {
    if (b) b(index);
  });
}

// ---- network and ad configuration -------------------------------------------

bool Tools::checkNetwork(engine::World& world) { return DeviceUtils::HasNetwork(world); }

void Tools::showNetworkError(engine::World& world) { DeviceUtils::ShowNetworkErrorClose(world); }

void Tools::CheckNetworkShowDialog(engine::World& world) {
  if (!DeviceUtils::HasNetwork(world)) DeviceUtils::ShowNetworkErrorClose(world);
}

void Tools::InitiateNetworkJSON(engine::World& world, const std::string& jsonURL, OnNetwork admob,
                                OnNetwork applovin, OnNetwork audience, OnNetworkTriggered done) {
  // Shared ownership lets the listener outlive this call for as long as DeviceUtils holds on to
  // it.
  auto listener = std::make_shared<NetworkJSONInterface>();
  listener->onAdmob = std::move(admob);
  listener->onApplovin = std::move(applovin);
  listener->onAudience = std::move(audience);
  listener->onNetworkTriggered = std::move(done);
  DeviceUtils::proceedJsonObject(world, jsonURL, listener);
}

void NetworkJSONInterface::onAdmobNetwork(bool isEnable, std::string interstitial_unit, std::string banner_unit,
                                          std::string mediumrect_unit) {
  // A caller may leave out networks it does not care about: an empty function is skipped. The
  // strings arrive by value and are moved on without another copy.
  if (onAdmob) onAdmob(isEnable, std::move(interstitial_unit), std::move(banner_unit), std::move(mediumrect_unit));
}

void NetworkJSONInterface::onApplovinNetwork(bool isEnable, std::string interstitial_unit, std::string banner_unit,
                                             std::string mediumrect_unit) {
  if (onApplovin)
    onApplovin(isEnable, std::move(interstitial_unit), std::move(banner_unit), std::move(mediumrect_unit));
}

void NetworkJSONInterface::onAudienceNetwork(bool isEnable, std::string interstitial_unit, std::string banner_unit,
                                             std::string mediumrect_unit) {
  if (onAudience)
    onAudience(isEnable, std::move(interstitial_unit), std::move(banner_unit), std::move(mediumrect_unit));
}

void NetworkJSONInterface::onExecute() {
  if (onNetworkTriggered) onNetworkTriggered();
}

}  // namespace platform
