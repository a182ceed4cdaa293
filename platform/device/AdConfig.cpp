/*
 * Turns the text of an ad configuration into an AdConfig and keeps the process-wide table in which
 * ad units are looked up. ParseAdConfig works from the outside in: a bounded JSON parse, the root
 * object, the three networks, then the optional units; the first error ends it with a message.
 * Parsing leaves the catalogue alone, so a caller passes the parsed units to AdCatalog::Set
 * itself. The table has no lock, so its calls belong on one thread.
 */
#include "platform/device/AdConfig.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/core/BoundedJson.h"
#include "engine/core/ProcessState.h"
#include "engine/device/OpenLink.h"

namespace platform {

namespace {

using nlohmann::json;

// Built on first use, so the table exists whichever static initialiser or reset asks for it first.
std::map<std::string, AdCreative>& Units() {
  static std::map<std::string, AdCreative> units;
  return units;
}

const bool kReset = engine::ProcessState::RegisterReset("platform::AdCatalog", [] { AdCatalog::Clear(); });

bool StartsWithHttps(const std::string& link) {
  if (link.size() < 8) return false;
  std::string scheme = link.substr(0, 8);
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme == "https://";
}

// A text member, or "" when absent; false when present and not a text.
bool ReadText(const json& object, const char* key, std::string& out, std::string& error, const std::string& where) {
  auto it = object.find(key);
  // A JSON null counts as absent; in both cases `out` keeps what it held.
  if (it == object.end() || it->is_null()) return true;
  if (!it->is_string()) {
    error = where + "." + key + " must be a text";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

bool ReadNetwork(const json& networks, const char* name, AdNetworkEntry& out, std::string& error) {
  auto it = networks.find(name);
  if (it == networks.end()) return true;  // left out: disabled
  const std::string where = std::string("networks.") + name;
  if (!it->is_object()) {
    error = where + " must be an object";
    return false;
  }
  auto enabled = it->find("enabled");
  // Unlike the texts, a null here is an error: only a missing member leaves the network at its
  // default, disabled.
  if (enabled != it->end()) {
    if (!enabled->is_boolean()) {
      error = where + ".enabled must be true or false";
      return false;
    }
    out.enabled = enabled->get<bool>();
  }
  return ReadText(*it, "interstitial", out.interstitial, error, where) &&
         ReadText(*it, "banner", out.banner, error, where) &&
         ReadText(*it, "mediumrect", out.mediumrect, error, where);
}

bool ReadUnits(const json& units, std::map<std::string, AdCreative>& out, std::string& error,
               std::string* warnings) {
  if (!units.is_object()) {
    error = "\"units\" must be an object of unit identifiers";
    return false;
  }
  for (auto it = units.begin(); it != units.end(); ++it) {
    const std::string where = "units." + it.key();
    if (!it->is_object()) {
      error = where + " must be an object";
      return false;
    }
    AdCreative creative;
    if (!ReadText(*it, "image", creative.image, error, where) || !ReadText(*it, "link", creative.link, error, where) ||
        !ReadText(*it, "title", creative.title, error, where))
      return false;
    // A rejected link costs the unit only its link: picture and title stay, and parsing goes on.
    if (!creative.link.empty() && (!StartsWithHttps(creative.link) || !engine::IsOpenableLink(creative.link))) {
      if (warnings) *warnings += where + ".link \"" + creative.link + "\" is not an https:// address; it is ignored. ";
      creative.link.clear();
    }
    out[it.key()] = std::move(creative);
  }
  return true;
}

}  // namespace

bool ParseAdConfig(const std::string& text, AdConfig& out, std::string& error, std::string* warnings) {
  (void)kReset;
  // Drops whatever the caller's object held. A later failure can leave it partly filled, so its
  // contents count only after a true result.
  out = AdConfig{};
  json doc;
  if (!engine::ParseBoundedJson(text, "the ad configuration", doc, error)) {
    error = "not a JSON document (" + error + ")";
    return false;
  }
  if (!doc.is_object()) {
    error = "the document must be a JSON object";
    return false;
  }
  auto networks = doc.find("networks");
  if (networks == doc.end() || !networks->is_object()) {
    error = "\"networks\" (an object with \"admob\", \"applovin\", \"audience\") is missing";
    return false;
  }
  if (!ReadNetwork(*networks, "admob", out.admob, error) || !ReadNetwork(*networks, "applovin", out.applovin, error) ||
      !ReadNetwork(*networks, "audience", out.audience, error))
    return false;
  auto units = doc.find("units");
  // The table may be left out, but "units": null is present and fails the object check.
  if (units != doc.end() && !ReadUnits(*units, out.units, error, warnings)) return false;
  return true;
}

void AdCatalog::Set(std::map<std::string, AdCreative> units) { Units() = std::move(units); }

// Hands out a copy, so a result stays valid after a later Set or Clear.
std::optional<AdCreative> AdCatalog::Find(const std::string& unitId) {
  auto it = Units().find(unitId);
  if (it == Units().end()) return std::nullopt;
  return it->second;
}

void AdCatalog::Clear() { Units().clear(); }

}  // namespace platform
