#pragma once
// Derived keys computed once at program start.

#include <string>

namespace game {

struct Constant {
  // Preference-store key whose presence records the privacy consent: the
  // application's package identifier followed by "_privacy".
  static const std::string IsPrivacyAgree;
};

}  // namespace game
