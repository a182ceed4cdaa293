#include "game/Session.h"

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
      language_ = value;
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

void Session::Attach(engine::Application& app) { app_ = &app; }

std::string Session::SummaryFields() const { return ""; }

}  // namespace game
