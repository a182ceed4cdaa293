#pragma once
// The remote ad configuration: which of the three ad networks are on, which
// ad units each uses, and what every unit shows. A JSON document (its format
// is written down in docs/ads-configuration.md):
//
//   {"networks": {"admob":    {"enabled": true, "interstitial": "...", "banner": "...", "mediumrect": "..."},
//                 "applovin": {...}, "audience": {...}},
//    "units": {"<unit id>": {"image": "house:chapter2", "link": "https://...", "title": "..."}}}
//
// The unit table is the desktop ad server's catalogue: the house network
// looks every unit up there when it loads an ad (AdCatalog below).

#include <map>
#include <optional>
#include <string>

namespace platform {

// One network's entry, in the order the handlers receive it.
struct AdNetworkEntry {
  bool enabled = false;
  std::string interstitial;
  std::string banner;
  std::string mediumrect;
};

// What one ad unit shows: a picture ("house:NAME" for one of the game's own
// pictures, or an http://, https:// or file:// address of a PNG or JPEG), a
// headline drawn over it, and where a click on it leads (https only).
struct AdCreative {
  std::string image;
  std::string link;   // empty: the ad opens nothing
  std::string title;
};

struct AdConfig {
  AdNetworkEntry admob;
  AdNetworkEntry applovin;
  AdNetworkEntry audience;
  std::map<std::string, AdCreative> units;
};

// Reads a configuration document. False with a message in `error` when it is
// not JSON or not of the documented shape; a network left out of "networks"
// is disabled. A unit whose link is not an https:// address keeps no link
// (the reason goes to `warnings`).
bool ParseAdConfig(const std::string& text, AdConfig& out, std::string& error, std::string* warnings = nullptr);

// The creatives of the configuration last delivered (process-wide, main
// thread; emptied by ProcessState::ResetAll()).
class AdCatalog {
 public:
  static void Set(std::map<std::string, AdCreative> units);
  static std::optional<AdCreative> Find(const std::string& unitId);
  static void Clear();
};

}  // namespace platform
