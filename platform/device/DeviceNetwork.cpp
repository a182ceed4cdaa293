/*
 * Judges from the kernel's routing tables whether the machine is online, and fetches the remote ad
 * configuration and passes it on. The network check opens no connection: a default route that is
 * up, on an interface not reported down, is enough, in IPv4 or IPv6. The configuration goes from
 * the web request to Deliver, which parses it, fills AdCatalog and only then calls the listener. A
 * failed fetch or parse ends in a log warning instead. Both route checks read their files below
 * the same replaceable root.
 */
#include "platform/device/DeviceUtils.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/device/WebRequestSystem.h"
#include "platform/device/AdConfig.h"
#include "platform/device/NetworkErrorDialog.h"
#include "platform/device/Toast.h"

namespace platform {

namespace {

constexpr float kConfigTimeoutSeconds = 15.0f;
constexpr unsigned kRouteUp = 0x1;  // RTF_UP

std::string& SystemRoot() {
  static std::string root;
  return root;
}

const bool kReset = engine::ProcessState::RegisterReset("platform::DeviceUtils", [] { SystemRoot().clear(); });

// Paths here begin with "/", so the root "/tmp/x" gives "/tmp/x/proc/net/route".
std::string SystemPath(const std::string& path) { return SystemRoot().empty() ? path : SystemRoot() + path; }

// Splits each line at whitespace and skips blank lines. A file that cannot be opened yields no
// rows, which the callers take as no default route.
std::vector<std::vector<std::string>> ReadTable(const std::string& path) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream in(SystemPath(path));
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::vector<std::string> row;
    for (std::string field; fields >> field;) row.push_back(field);
    if (!row.empty()) rows.push_back(std::move(row));
  }
  return rows;
}

bool InterfaceUsable(const std::string& name) {
  if (name == "lo") return false;
  std::ifstream in(SystemPath("/sys/class/net/" + name + "/operstate"));
  std::string state;
  if (!(in >> state)) return true;  // no sysfs entry: trust the routing table
  // Other states pass, among them "unknown", which some working interfaces report.
  return state != "down" && state != "notpresent" && state != "lowerlayerdown";
}

// Gives 0 for text that does not start as a hex number, so a malformed flags field reads as a
// route that is not up.
unsigned long Hex(const std::string& text) {
  try {
    return std::stoul(text, nullptr, 16);
  } catch (...) {
    return 0;
  }
}

// IPv4: "Iface Destination Gateway Flags ..." with the destination 00000000.
bool HasDefaultRouteV4() {
  auto rows = ReadTable("/proc/net/route");
  // Starts at 1 because row 0 holds the column titles.
  for (size_t i = 1; i < rows.size(); ++i) {
    const auto& r = rows[i];
    if (r.size() < 4 || r[1] != "00000000") continue;
    // Flags "0003" become 3, and 3 & 1 is 1, so the route is up; "0002" would give 0 and be passed
    // over.
    if ((Hex(r[3]) & kRouteUp) && InterfaceUsable(r[0])) return true;
  }
  return false;
}

// IPv6: "dest prefix src prefix nexthop metric refcnt use flags iface", the
// default route being ::/0.
bool HasDefaultRouteV6() {
  for (const auto& r : ReadTable("/proc/net/ipv6_route")) {
    // The prefix length must be 00 as well: an all-zero address with a longer prefix is a narrower
    // route, not the default.
    if (r.size() < 10 || r[0] != std::string(32, '0') || r[1] != "00") continue;
    if ((Hex(r[8]) & kRouteUp) && InterfaceUsable(r[9])) return true;
  }
  return false;
}

void ReportUnreadable(const std::string& url, const std::string& why) {
  engine::Log::Warn("Ad configuration \"" + url + "\" could not be used: " + why +
                    ". No ad network is started and the game goes on without ads; check the address "
                    "\"adsConfigAddress\" in content/config/settings.json.");
}

void Deliver(const std::string& url, const engine::WebResponse& response, JsonInterface& listener) {
  if (!response.ok()) {
    std::string why = response.error;
    if (response.result == engine::WebResponse::Result::HttpError)
      why = "the server answered " + std::to_string(response.status);
    ReportUnreadable(url, why);
    return;
  }
  AdConfig config;
  std::string error, warnings;
  if (!ParseAdConfig(response.body, config, error, &warnings)) {
    ReportUnreadable(url, error);
    return;
  }
  if (!warnings.empty()) engine::Log::Warn("Ad configuration \"" + url + "\": " + warnings);
  // Filled before the first listener call, so a unit looked up from inside a callback already
  // finds its creative.
  AdCatalog::Set(config.units);
  const AdNetworkEntry& a = config.admob;
  listener.onAdmobNetwork(a.enabled, a.interstitial, a.banner, a.mediumrect);
  const AdNetworkEntry& l = config.applovin;
  listener.onApplovinNetwork(l.enabled, l.interstitial, l.banner, l.mediumrect);
  const AdNetworkEntry& f = config.audience;
  listener.onAudienceNetwork(f.enabled, f.interstitial, f.banner, f.mediumrect);
  listener.onExecute();
}

}  // namespace

bool DeviceUtils::HasNetwork(engine::World&) {
  (void)kReset;
  return HasDefaultRouteV4() || HasDefaultRouteV6();
}

void DeviceUtils::ShowNetworkErrorClose(engine::World& world) {
  if (world.Find(NetworkErrorDialog::kObjectName)) return;
  NetworkErrorDialog::Create(world);
}

void DeviceUtils::ShowToast(engine::World& world, const std::string& message) { Toast::Create(world, message); }

void DeviceUtils::proceedJsonObject(engine::World& world, const std::string& url, std::shared_ptr<JsonInterface> listener) {
  // The callback holds its own copy of the address and a share in the listener, so both stay alive
  // until the response has been handled.
  world.GetSystem<engine::WebRequestSystem>().Get(
      url,
      [url, listener](const engine::WebResponse& response) {
        if (listener) Deliver(url, response, *listener);
      },
      kConfigTimeoutSeconds);
}

void DeviceUtils::SetSystemRoot(std::string root) { SystemRoot() = std::move(root); }

}  // namespace platform
