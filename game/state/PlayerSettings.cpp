/*
 * Builds one table of player settings and runs reading, changing and display through it.
 * PlayerSettings looks entries up by name; an unknown name gives 0, an empty text or no action. A
 * change made with Step goes on to Set, which clamps, rounds, stores and then calls the entry's
 * apply, while ApplyAll replays stored values at program start. Entries with stored false keep
 * their value elsewhere and are read through current. Entries without apply take effect when they
 * are polled, for example through FieldOfView.
 */
#include "game/state/PlayerSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSettings.h"
#include "engine/device/AppInfo.h"
#include "engine/device/Preferences.h"
#include "engine/render/GraphicsOptions.h"
#include "engine/render/RenderSettings.h"
#include "game/ads/AdsManager.h"
#include "game/state/VariblesGlobal.h"
#include "game/text/UiPhrases.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

namespace {

const char* const kLanguages[] = {"English", "Russian", "German", "Turkish", "Spanish", "Japanese"};
const char* const kLanguageNames[] = {"English", "Русский", "Deutsch", "Türkçe", "Español", "日本語"};

std::string Key(const std::string& name) { return "settings." + name; }

std::string Percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100.0f))) + "%"; }

// Base builder for the three kinds: Toggle and Choice call it and then change the kind, so Set and
// Get can clamp any entry by min and max.
PlayerSetting Range(std::string name, std::string phrase, float min, float max, float step, float start,
                    std::function<std::string(float)> format, std::function<void(float)> apply) {
  PlayerSetting s;
  s.name = std::move(name);
  s.phrase = std::move(phrase);
  s.kind = PlayerSetting::Kind::Range;
  s.min = min, s.max = max, s.step = step, s.start = start;
  s.format = std::move(format);
  s.apply = std::move(apply);
  return s;
}

PlayerSetting Toggle(std::string name, std::string phrase, bool start, std::function<void(float)> apply) {
  PlayerSetting s = Range(std::move(name), std::move(phrase), 0, 1, 1, start ? 1.0f : 0.0f, {}, std::move(apply));
  s.kind = PlayerSetting::Kind::Toggle;
  return s;
}

// The value is an index into choices, so three labels give the range 0 to 2. The list must not be
// empty, since size() - 1 is unsigned and would wrap. The size is read here before the list is
// moved into the entry below.
PlayerSetting Choice(std::string name, std::string phrase, std::vector<std::string> choices, int start,
                     std::function<void(float)> apply) {
  PlayerSetting s = Range(std::move(name), std::move(phrase), 0, static_cast<float>(choices.size() - 1), 1,
                          static_cast<float>(start), {}, std::move(apply));
  s.kind = PlayerSetting::Kind::Choice;
  s.choices = std::move(choices);
  return s;
}

std::vector<std::string> WindowChoices() {
  std::vector<std::string> out;
  for (auto [w, h] : PlayerSettings::WindowSizes()) out.push_back(std::to_string(w) + " x " + std::to_string(h));
  return out;
}

void ApplyLanguage(float index) {
  // The upper bound 5 is the last index of kLanguages. A new language needs an entry in both
  // arrays, in the same position, and a change to this bound and to the loop in CurrentLanguage.
  const int i = std::clamp(static_cast<int>(std::lround(index)), 0, 5);
  VariblesGlobal::SelectLanguage = kLanguages[i];
  VariblesGlobalText::ApplyLanguage(VariblesGlobal::SelectLanguage);
}

float CurrentLanguage() {
  const std::string chosen = text::ChosenLanguageName();
  for (int i = 0; i < 6; ++i)
    if (chosen == kLanguages[i]) return static_cast<float>(i);
  // A language outside the table is shown as the first row, English.
  return 0.0f;
}

std::vector<PlayerSetting> MakeTable() {
  using engine::AudioSettings;
  std::vector<PlayerSetting> t;
  t.push_back(Range("brightness", "menu.brightness", 0.5f, 2.0f, 0.1f, 1.0f, Percent,
                    [](float v) { engine::RenderSettings::SetPlayerBrightness(v); }));
  t.push_back(Range("volume", "menu.volume", 0, 1, 0.1f, 1.0f, Percent, [](float v) { AudioSettings::SetMaster(v); }));
  t.push_back(Range("music", "menu.music", 0, 1, 0.1f, 0.8f, Percent, [](float v) { AudioSettings::SetMusic(v); }));
  t.push_back(Range("effects", "menu.effects", 0, 1, 0.1f, 1.0f, Percent, [](float v) { AudioSettings::SetEffects(v); }));
  // No apply: the value is read on demand through InvertLook.
  t.push_back(Toggle("invert", "menu.invert", false, {}));
  t.push_back(Range("fov", "menu.fov", 50, 100, 5, 60,
                    [](float v) { return std::to_string(static_cast<int>(std::lround(v))) + "\u00b0"; }, {}));
  t.push_back(Toggle("fullscreen", "menu.fullscreen", false, [](float v) { engine::AppInfo::RequestFullscreen(v > 0.5f); }));
  t.push_back(Choice("window", "menu.window", WindowChoices(), 0, [](float v) {
    const auto& sizes = PlayerSettings::WindowSizes();
    const auto [w, h] = sizes[static_cast<size_t>(std::clamp(static_cast<int>(std::lround(v)), 0,
                                                             static_cast<int>(sizes.size()) - 1))];
    engine::AppInfo::RequestWindowSize(w, h);
  }));
  t.push_back(Toggle("vsync", "menu.vsync", true, [](float v) { engine::AppInfo::SetVSyncCount(v > 0.5f ? 1 : 0); }));
  t.push_back(Choice("touch", "menu.touch", {"menu.auto", "menu.shown", "menu.hidden"}, 0, {}));
  // Low by default: on a software rasteriser high shadows cost about a tenth more work a frame.
  t.push_back(Choice("shadows", "menu.shadows", {"menu.off", "menu.low", "menu.high"}, 1, [](float v) {
    // The index is cast straight to the enum, so the order of the labels has to match the order of
    // ShadowQuality.
    engine::GraphicsOptions::Current().shadows =
        static_cast<engine::ShadowQuality>(std::clamp(static_cast<int>(std::lround(v)), 0, 2));
  }));
  t.push_back(Toggle("antialiasing", "menu.antialiasing", true,
                     [](float v) { engine::GraphicsOptions::Current().antialiasing = v > 0.5f; }));
  // Of the window's pixels the scene is drawn at, then scaled up.
  t.push_back(Choice("resolution", "menu.resolution", {"100%", "75%", "50%"}, 0, [](float v) {
    // One scale for each label above, in the same order: index 1, "75%", gives 0.75.
    static const float kScales[] = {1.0f, 0.75f, 0.5f};
    engine::GraphicsOptions::Current().resolution = kScales[std::clamp(static_cast<int>(std::lround(v)), 0, 2)];
  }));
  // On: while frames are slow the game lowers the shadows, the smooth edges
  // and the resolution below the rows above, never above them.
  t.push_back(Toggle("quality", "menu.autoQuality", true,
                     [](float v) { engine::GraphicsOptions::Current().autoQuality = v > 0.5f; }));
  PlayerSetting language = Choice("language", "menu.languageRow",
                                  std::vector<std::string>(std::begin(kLanguageNames), std::end(kLanguageNames)), 0,
                                  ApplyLanguage);
  // Not stored, so ApplyAll skips this row at start and Get asks CurrentLanguage instead of the
  // preferences.
  language.stored = false;
  language.current = CurrentLanguage;
  t.push_back(language);
  // Ads live in the ad manager's own preference ("ads").
  PlayerSetting ads = Toggle("ads", "menu.ads", true, [](float v) { AdsManager::SetAdsEnabled(v > 0.5f); });
  ads.stored = false;
  ads.current = [] { return AdsManager::AdsEnabled() ? 1.0f : 0.0f; };
  t.push_back(ads);
  return t;
}

}  // namespace

const std::vector<std::pair<int, int>>& PlayerSettings::WindowSizes() {
  static const std::vector<std::pair<int, int>> sizes = {{1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}};
  return sizes;
}

const std::vector<PlayerSetting>& PlayerSettings::All() {
  // Built once, on the first call, and never changed, so the pointers Find returns stay valid
  // while the program runs.
  static const std::vector<PlayerSetting> table = MakeTable();
  return table;
}

const PlayerSetting* PlayerSettings::Find(const std::string& name) {
  for (const auto& s : All())
    if (s.name == name) return &s;
  return nullptr;
}

float PlayerSettings::Get(const std::string& name) {
  const PlayerSetting* s = Find(name);
  if (!s) return 0.0f;
  if (!s->stored) return s->current ? s->current() : s->start;
  // Stored numbers are checked on every read: one out of range is clamped and a NaN or infinity
  // gives the start value. The corrected value is not written back.
  float v = engine::Preferences::GetFloat(Key(name), s->start);
  return std::isfinite(v) ? std::clamp(v, s->min, s->max) : s->start;
}

void PlayerSettings::Set(const std::string& name, float value) {
  const PlayerSetting* s = Find(name);
  // NaN has to be turned away here because std::clamp would let it through.
  if (!s || !std::isfinite(value)) return;
  value = std::clamp(value, s->min, s->max);
  // Toggles and choices become whole numbers. A range snaps to steps counted from min: a field of
  // view of 63 is 2.6 steps above 50, rounds to 3 steps and becomes 65.
  if (s->kind != PlayerSetting::Kind::Range) value = std::round(value);
  else value = s->min + std::round((value - s->min) / s->step) * s->step;  // on the grid, so steps never drift
  // Snapping can land just beyond max through float rounding, or when the range is not a whole
  // number of steps, hence the second clamp.
  value = std::clamp(value, s->min, s->max);
  if (s->stored) {
    engine::Preferences::SetFloat(Key(name), value);
    engine::Preferences::Flush();
  }
  if (s->apply) s->apply(value);
}

void PlayerSettings::Step(const std::string& name, int direction) {
  const PlayerSetting* s = Find(name);
  if (!s) return;
  const float v = Get(name);
  switch (s->kind) {
    case PlayerSetting::Kind::Toggle: Set(name, v > 0.5f ? 0.0f : 1.0f); break;
    case PlayerSetting::Kind::Choice: {
      const int n = static_cast<int>(s->choices.size());
      // In C++ the remainder of a negative number is negative, so n is added before the second
      // remainder. With three choices, stepping down from 0 gives -1, then 2, the last choice;
      // stepping up from 2 gives 3, then 0.
      Set(name, static_cast<float>(((static_cast<int>(std::lround(v)) + direction) % n + n) % n));
      break;
    }
    // Ranges do not go round: Set clamps the result, so a step past either end stays at that end.
    case PlayerSetting::Kind::Range: Set(name, v + static_cast<float>(direction) * s->step); break;
  }
}

std::string PlayerSettings::ValueText(const std::string& name) {
  const PlayerSetting* s = Find(name);
  if (!s) return {};
  const float v = Get(name);
  switch (s->kind) {
    case PlayerSetting::Kind::Toggle: return std::string(text::Phrase(v > 0.5f ? "menu.on" : "menu.off"));
    case PlayerSetting::Kind::Choice: {
      // Get has clamped the value to min and max, which keeps this index inside choices.
      const std::string& label = s->choices[static_cast<size_t>(std::lround(v))];
      // A label may be a phrase key or plain text. When no phrase comes back, as intended for
      // "1280 x 720", the label itself is shown.
      const std::string_view phrase = text::Phrase(label);
      return phrase.empty() ? label : std::string(phrase);
    }
    case PlayerSetting::Kind::Range: return s->format ? s->format(v) : std::to_string(v);
  }
  return {};
}

void PlayerSettings::ApplyAll() {
  // Without a stored answer AdmobNPA keeps its present value.
  if (engine::Preferences::HasKey(kAdmobNpaKey)) VariblesGlobal::AdmobNPA = engine::Preferences::GetInt(kAdmobNpaKey);
  // F11 at the window is the same choice as the full-screen row.
  engine::AppInfo::SetFullscreenSwitchListener([](bool on) { Set("fullscreen", on ? 1.0f : 0.0f); });
  for (const auto& s : All()) {
    // Leaves out language and ads, which are kept elsewhere, and rows such as "fov" that have
    // nothing to apply.
    if (!s.stored || !s.apply) continue;
    // The window keeps the size it was started with until the player picks one.
    if (s.name == "window" && !engine::Preferences::HasKey(Key(s.name))) continue;
    // As with the window size, an untouched row must not force its start value, here windowed, on
    // the mode the program was started in.
    if (s.name == "fullscreen" && !engine::Preferences::HasKey(Key(s.name))) continue;
    s.apply(Get(s.name));
  }
}

bool PlayerSettings::InvertLook() { return Get("invert") > 0.5f; }
float PlayerSettings::FieldOfView() { return Get("fov"); }
// The cast relies on the "touch" labels standing in the order of the Touch enum: automatic, shown,
// hidden.
PlayerSettings::Touch PlayerSettings::TouchControls() {
  return static_cast<Touch>(std::clamp(static_cast<int>(std::lround(Get("touch"))), 0, 2));
}

}  // namespace game
