/*
 * Matches names against keys and gamepad buttons, ignoring case, and gives the name of a key. Both
 * directions use tables indexed by enum value, so the tables must keep the order of the enums in
 * Keys.h.
 */
#include "engine/input/Keys.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

// The size comes from Key::Count, so a surplus name fails to compile, but a missing one leaves an
// empty entry at the end without an error.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kKeyNames = {
    "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Space", "Enter", "Escape", "Tab", "Backspace", "Left", "Right", "Up", "Down",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};

constexpr std::array<std::string_view, static_cast<size_t>(GamepadButton::Count)> kPadNames = {
    "A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick", "LeftShoulder",
    "RightShoulder", "DPadUp", "DPadDown", "DPadLeft", "DPadRight"};

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

Key KeyFromName(std::string_view name) {
  for (size_t i = 1; i < kKeyNames.size(); ++i)
    if (SameName(kKeyNames[i], name)) return static_cast<Key>(i);
  // Accepted as extra spellings only: KeyName gives "Enter" for a key read from "Return".
  if (SameName(name, "Return")) return Key::Enter;
  if (SameName(name, "Esc")) return Key::Escape;
  return Key::None;
}

std::string_view KeyName(Key key) {
  auto i = static_cast<size_t>(key);
  // A negative value turns into a huge size_t, so this one test covers both ends of the range.
  return i < kKeyNames.size() ? kKeyNames[i] : "None";
}

bool GamepadButtonFromName(std::string_view name, GamepadButton& out) {
  for (size_t i = 0; i < kPadNames.size(); ++i)
    if (SameName(kPadNames[i], name)) {
      out = static_cast<GamepadButton>(i);
      return true;
    }
  return false;
}

}  // namespace engine
