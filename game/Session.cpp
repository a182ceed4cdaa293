#include "game/Session.h"

#include <cctype>

#include "game/state/VariblesGlobal.h"

namespace game {

bool Session::Configure(engine::AppOptions& options, std::string& error) {
  const auto& extra = options.extra;
  for (size_t i = 0; i < extra.size(); ++i) {
    const std::string& flag = extra[i];
    std::string value = i + 1 < extra.size() && extra[i + 1].rfind("--", 0) != 0 ? extra[i + 1] : "";
    if (flag == "--mode") {
      static const char* kModes[] = {"ghost", "classic", "hard", "easy"};
      mode_ = -1;
      for (int m = 0; m < 4; ++m)
        if (value == kModes[m]) mode_ = m;
      if (mode_ < 0) {
        error = "--mode must be ghost, classic, hard or easy, got \"" + value + "\"";
        return false;
      }
      ++i;
    } else if (flag == "--language") {
      static const char* kLanguages[] = {"English", "German", "Japanese", "Russian", "Spanish", "Turkish"};
      language_.clear();
      for (const char* l : kLanguages) {
        std::string lower = l;
        for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string given = value;
        for (auto& c : given) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == given) language_ = l;
      }
      if (language_.empty()) {
        error = "--language must be English, German, Japanese, Russian, Spanish or Turkish, got \"" + value + "\"";
        return false;
      }
      ++i;
    } else if (flag == "--walkthrough") {
      if (value.empty()) {
        error = "--walkthrough needs a file";
        return false;
      }
      walkthrough_ = value;
      ++i;
    } else {
      error = "unknown flag \"" + flag + "\" (see --help)";
      return false;
    }
  }
  return true;
}

void Session::Attach(engine::Application& app) {
  app_ = &app;
  if (mode_ >= 0) VariblesGlobal::GameMode = mode_;
  if (!language_.empty()) VariblesGlobal::SelectLanguage = language_;
}

std::string Session::SummaryFields() const {
  using V = VariblesGlobal;
  return ", \"deaths\": " + std::to_string(V::Death) + ", \"level\": " + std::to_string(V::Level) +
         ", \"achievements\": [" + std::to_string(V::Achievement1) + ", " + std::to_string(V::Achievement2) + ", " +
         std::to_string(V::Achievement3) + ", " + std::to_string(V::Achievement4) + "]";
}

}  // namespace game
