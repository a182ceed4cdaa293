/*
 * Moves six values between VariblesGlobal and the save file, and recovers when that file is
 * damaged. Start either loads an existing save or writes the first one; a complete load is
 * followed by a save. Opening the writer is where a damaged file is set aside, so both SaveData
 * and LoadData recover through OpenSaveWriter. That raises a process-wide notice flag, which
 * Update clears once a hint box has been created for it.
 */
#include "game/state/SaveLoadG.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/state/HintBox.h"
#include "game/state/VariblesGlobal.h"
#include "platform/save/SaveFile.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SaveLoadG, [](engine::Fields<SaveLoadG>&) {});

namespace {

// The number's text without surrounding white space or a leading '+'.
std::string_view NumberText(std::string_view text) {
  const std::string_view space = " \t\r\n";
  size_t first = text.find_first_not_of(space);
  // Blank text gives an empty view, which both parsers reject.
  if (first == std::string_view::npos) return {};
  text = text.substr(first, text.find_last_not_of(space) - first + 1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  return text;
}

// std::from_chars accepts neither leading white space nor a '+', so NumberText strips them first.
// The whole text must be used up: "0.4x" stops at the x and throws. It also parses "inf" and
// "nan", hence the finite check.
float ParseFloat(const std::string& text) {
  std::string_view t = NumberText(text);
  float value = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(value)) {
    throw std::invalid_argument("'" + text + "' is not a decimal number");
  }
  return value;
}

// Stricter than ParseFloat: "3.0" stops at the point and throws, and a number too large for int
// sets ec and throws as well.
int ParseInt(const std::string& text) {
  std::string_view t = NumberText(text);
  int value = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) {
    throw std::invalid_argument("'" + text + "' is not an integer");
  }
  return value;
}

bool IsMissingSave(const std::exception& e) {
  auto* save = dynamic_cast<const platform::SaveError*>(&e);
  return save && save->reason() == platform::SaveError::Reason::NotFound;
}

// One flag for the whole process, not per script, so a notice raised in a scene without a canvas
// can be shown by a later save script.
bool& NoticePending() {
  static bool pending = false;
  return pending;
}

[[maybe_unused]] const bool kResetRegistered =
    engine::ProcessState::RegisterReset("game::SaveLoadG", [] { SaveLoadG::ResetNotice(); });

// The file is not a JSON object: keep it aside so the next save starts afresh.
// False when it could not be moved (the save then stays blocked, as before).
bool SetDamagedSaveAside(const platform::SaveError& e) {
  try {
    std::string copy = platform::SaveFile::KeepDamaged(SaveLoadG::kSaveRoot);
    engine::Log::Warn(std::string("SaveLoadG: ") + e.what() + "; it was kept as '" + copy +
                      "' and a new save started.");
    // Raised only after the copy succeeded, since the message tells the player that a copy was
    // kept.
    NoticePending() = true;
    return true;
  } catch (const std::exception& moveError) {
    engine::Log::Error(std::string("SaveLoadG: ") + e.what() + ", and " + moveError.what() +
                       ". Progress cannot be saved until the file is removed.");
    return false;
  }
}

platform::SaveWriter OpenSaveWriter() {
  try {
    return platform::SaveFile::OpenWriter(SaveLoadG::kSaveRoot);
  } catch (const platform::SaveError& e) {
    // Only a damaged file that was moved away reaches the second attempt below. Other errors, or a
    // failed move, go on to the caller, and the retry happens just once.
    if (e.reason() != platform::SaveError::Reason::Invalid || !SetDamagedSaveAside(e)) throw;
  }
  return platform::SaveFile::OpenWriter(SaveLoadG::kSaveRoot);
}

}  // namespace

bool SaveLoadG::DamagedNoticePending() { return NoticePending(); }

void SaveLoadG::ResetNotice() { NoticePending() = false; }

void SaveLoadG::SaveData() {
  try {
    auto writer = OpenSaveWriter();
    writer.Write("Sensitivity", VariblesGlobal::Sensitivity);
    writer.Write("Level", VariblesGlobal::Level);
    writer.Write("Achievement1", VariblesGlobal::Achievement1);
    writer.Write("Achievement2", VariblesGlobal::Achievement2);
    writer.Write("Achievement3", VariblesGlobal::Achievement3);
    writer.Write("Achievement4", VariblesGlobal::Achievement4);
    // Comes after all six writes, so an exception in any of them skips the commit.
    writer.Commit();
  } catch (const std::exception& e) {
    engine::Log::Warn(std::string("SaveLoadG: progress not saved: ") + e.what());
  }
}

void SaveLoadG::LoadData() {
  try {
    auto reader = platform::SaveFile::OpenReader(kSaveRoot);
    // Each value is parsed before it is assigned. If "Level" is bad, Sensitivity is already
    // loaded, Level and the achievements keep their old values, and the SaveData call below is not
    // reached.
    VariblesGlobal::Sensitivity = ParseFloat(reader.ReadText("Sensitivity"));
    VariblesGlobal::Level = ParseInt(reader.ReadText("Level"));
    VariblesGlobal::Achievement1 = ParseInt(reader.ReadText("Achievement1"));
    VariblesGlobal::Achievement2 = ParseInt(reader.ReadText("Achievement2"));
    VariblesGlobal::Achievement3 = ParseInt(reader.ReadText("Achievement3"));
    VariblesGlobal::Achievement4 = ParseInt(reader.ReadText("Achievement4"));
    SaveData();
  } catch (const platform::SaveError& e) {
    if (e.reason() == platform::SaveError::Reason::NotFound) return;  // first start: nothing saved yet
    if (e.reason() == platform::SaveError::Reason::Invalid) {
      SaveData();  // sets the damaged file aside and starts a new one from the current values
      return;
    }
    engine::Log::Warn(std::string("SaveLoadG: saved progress not fully loaded: ") + e.what());
  } catch (const std::exception& e) {
    if (IsMissingSave(e)) return;
    engine::Log::Warn(std::string("SaveLoadG: saved progress not fully loaded: ") + e.what());
  }
}

void SaveLoadG::Start() {
  try {
    if (platform::SaveFile::RootExists(kSaveRoot)) {
      LoadData();
    } else {
      SaveData();
    }
  } catch (const std::exception& e) {
    engine::Log::Warn(std::string("SaveLoadG: ") + e.what());
  }
  // Lets a notice raised by the load just above show at once instead of waiting for the next
  // frame.
  Update();
}

void SaveLoadG::Update() {
  // Canvas is tested first because HintBox::Show logs a warning without one, which would repeat
  // every frame. The flag stays set while another hint is on screen, so the message is tried again
  // later.
  if (NoticePending() && world().Find("Canvas") && HintBox::Show(*this, kDamagedMessage)) NoticePending() = false;
}

}  // namespace game
