/*
 * Checks what AppInfo reports for the user's language, the data folder, the identity strings and
 * the display settings. LanguageFromLocale and DefaultDataDir take their input as arguments, while
 * SystemLanguage and DataDir depend on environment variables, which ScopedEnv sets for one test
 * and puts back. Values given to the setters last until engine::ProcessState::ResetAll, so the
 * tests call it to get back to the start values.
 */
#include "engine/device/AppInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/ProcessState.h"

namespace {

using engine::AppInfo;

// Sets (or unsets) an environment variable for one test, then restores it.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string, because the pointer from getenv may no longer be
    // valid after the setenv below.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) ::setenv(name, value, 1); else ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) ::setenv(name_, old_->c_str(), 1); else ::unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the string literals used here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(AppInfo, LanguageFromLocaleTable) {
  struct Case { const char* locale; const char* language; };
  // Encoding and modifier suffixes are ignored, '-' separates as well as '_', and case does not
  // matter. An empty locale counts as English, but an unlisted language gives "Unknown".
  const Case cases[] = {
      {"en_US.UTF-8", "English"}, {"ru_RU.UTF-8", "Russian"}, {"de_DE@euro", "German"},
      {"tr_TR", "Turkish"},       {"es", "Spanish"},          {"ja_JP.eucJP", "Japanese"},
      {"fr_CA.UTF-8", "French"},  {"pt-BR", "Portuguese"},    {"zh_CN.GB2312", "Chinese"},
      {"nb_NO", "Norwegian"},     {"RU_ru", "Russian"},       {"C", "English"},
      {"POSIX", "English"},       {"C.UTF-8", "English"},     {"", "English"},
      {"xx_YY", "Unknown"},       {"klingon", "Unknown"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AppInfo::LanguageFromLocale(c.locale), c.language) << "locale '" << c.locale << "'";
  }
}

TEST(AppInfo, SystemLanguageFollowsVariablePrecedence) {
  // All four variables are cleared first so the locale of the machine running the test cannot leak
  // in. The body then calls setenv directly, and these objects still restore the old values at the
  // end.
  ScopedEnv language("LANGUAGE", nullptr), all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr),
      lang("LANG", nullptr);
  EXPECT_EQ(AppInfo::SystemLanguage(), "English");  // nothing set: the C locale
  ::setenv("LANG", "tr_TR.UTF-8", 1);
  EXPECT_EQ(AppInfo::SystemLanguage(), "Turkish");
  ::setenv("LC_MESSAGES", "ja_JP.UTF-8", 1);
  EXPECT_EQ(AppInfo::SystemLanguage(), "Japanese");
  ::setenv("LC_ALL", "de_DE.UTF-8", 1);
  EXPECT_EQ(AppInfo::SystemLanguage(), "German");
  ::setenv("LANGUAGE", "ru:en", 1);  // a preference list: the first entry counts
  EXPECT_EQ(AppInfo::SystemLanguage(), "Russian");
  ::setenv("LANGUAGE", "", 1);  // empty values are skipped
  EXPECT_EQ(AppInfo::SystemLanguage(), "German");
}

TEST(AppInfo, DataDirFromFlagThenXdgThenHome) {
  EXPECT_EQ(AppInfo::DefaultDataDir("/xdg/data", "/home/p"), "/xdg/data/ridora");
  EXPECT_EQ(AppInfo::DefaultDataDir(nullptr, "/home/p"), "/home/p/.local/share/ridora");
  // An empty XDG_DATA_HOME counts as unset.
  EXPECT_EQ(AppInfo::DefaultDataDir("", "/home/p"), "/home/p/.local/share/ridora");
  // A relative XDG_DATA_HOME is not valid and is ignored.
  EXPECT_EQ(AppInfo::DefaultDataDir("relative/dir", "/home/p"), "/home/p/.local/share/ridora");

  ScopedEnv xdg("XDG_DATA_HOME", "/tmp/ridora-xdg");
  engine::ProcessState::ResetAll();  // drop the test main's own data folder
  EXPECT_EQ(AppInfo::DataDir(), "/tmp/ridora-xdg/ridora");
  // A folder set explicitly is used as it stands, without the "ridora" part that is added to the
  // XDG folder.
  AppInfo::SetDataDir("/tmp/chosen");
  EXPECT_EQ(AppInfo::DataDir(), "/tmp/chosen");
  engine::ProcessState::ResetAll();
  EXPECT_EQ(AppInfo::DataDir(), "/tmp/ridora-xdg/ridora");
}

TEST(AppInfo, IdentityAndSettingsResetToStartValues) {
  EXPECT_EQ(AppInfo::Identifier(), "com.ridora.escape");
  EXPECT_EQ(AppInfo::Version(), RIDORA_VERSION);
  EXPECT_FALSE(AppInfo::Version().empty());

  // These hold only if nothing has changed the settings since the last reset.
  EXPECT_EQ(AppInfo::ScreenWidth(), 1280);
  EXPECT_EQ(AppInfo::ScreenHeight(), 720);
  EXPECT_EQ(AppInfo::TargetFrameRate(), -1);
  EXPECT_EQ(AppInfo::VSyncCount(), 1);

  AppInfo::SetScreenSize(1920, 1080);
  AppInfo::SetTargetFrameRate(60);
  // Zero is stored as given here, unlike a frame rate of zero, which becomes -1 below.
  AppInfo::SetVSyncCount(0);
  EXPECT_EQ(AppInfo::ScreenWidth(), 1920);
  EXPECT_EQ(AppInfo::ScreenHeight(), 1080);
  EXPECT_EQ(AppInfo::TargetFrameRate(), 60);
  EXPECT_EQ(AppInfo::VSyncCount(), 0);
  AppInfo::SetTargetFrameRate(0);  // no meaningful cap: unlimited
  EXPECT_EQ(AppInfo::TargetFrameRate(), -1);

  engine::ProcessState::ResetAll();
  EXPECT_EQ(AppInfo::ScreenWidth(), 1280);
  EXPECT_EQ(AppInfo::TargetFrameRate(), -1);
  EXPECT_EQ(AppInfo::VSyncCount(), 1);
}

}  // namespace
