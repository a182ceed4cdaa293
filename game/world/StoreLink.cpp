#include "game/world/StoreLink.h"

#include "engine/core/ProcessState.h"
#include "engine/device/AppInfo.h"
#include "engine/device/OpenLink.h"
#include "engine/device/Settings.h"

namespace game {

namespace {
std::string& CurrentUrl() {
  static std::string url;
  return url;
}

[[maybe_unused]] const bool kResetRegistered =
    engine::ProcessState::RegisterReset("game::StoreLink", [] { CurrentUrl().clear(); });
}  // namespace

std::string StoreLink::DetailsLinkFor(const std::string& applicationId) {
  return "https://play.google.com/store/apps/details?id=" + applicationId;
}

const std::string& StoreLink::Url() {
  std::string& url = CurrentUrl();
  if (url.empty()) url = engine::Settings::Get("storeLink", DetailsLinkFor(engine::AppInfo::Identifier()));
  return url;
}

void StoreLink::SetUrl(std::string url) { CurrentUrl() = std::move(url); }

bool StoreLink::Open() { return engine::OpenLink(Url()); }

}  // namespace game
