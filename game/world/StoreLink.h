#pragma once
// The store page of this game, opened by the rating buttons (the ending
// screens and the safe-zone panel). The address is the setting "storeLink"
// (content/config/settings.json); by default the platform store's details
// page for the application identifier.

#include <string>

namespace game {

class StoreLink {
 public:
  // The store's details address for an application identifier.
  static std::string DetailsLinkFor(const std::string& applicationId);
  // The address in use.
  static const std::string& Url();
  // Replaces the address (an empty text goes back to the default).
  static void SetUrl(std::string url);
  // Opens the page through the device's link opener; false when refused.
  static bool Open();
};

}  // namespace game
