#pragma once
// Keyboard keys and gamepad controls the engine knows, with their names as
// written in content ("Q", "Space", "Escape", "Up", ...).

#include <string_view>

namespace engine {

enum class Key : int {
  None = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Space, Enter, Escape, Tab, Backspace,
  Left, Right, Up, Down,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

enum class GamepadButton : int {
  A = 0, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DPadUp, DPadDown, DPadLeft, DPadRight,
  Count
};

// Key::None for a name the engine does not know. Case does not matter.
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);
// False (and `out` untouched) for an unknown name.
bool GamepadButtonFromName(std::string_view name, GamepadButton& out);

}  // namespace engine
