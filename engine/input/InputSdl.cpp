// The SDL backend of the input system: window events in, pointer lock out.
#include <SDL.h>

#include <cmath>

#include "engine/device/AppInfo.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

// The range tests rely on SDL's codes for letters, digits and F1 to F12 being consecutive, and on
// the matching runs in Key having the same order. SDLK_c is SDLK_a + 2, so it becomes Key::A + 2,
// which is Key::C. A key with no match gives Key::None, which SetKey ignores.
Key KeyFromSdl(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftCtrl;
    case SDLK_RCTRL: return Key::RightCtrl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    default: return Key::None;
  }
}

// On false, out is left unwritten, so the caller must test the result before reading it.
bool PadFromSdl(Uint8 b, GamepadButton& out) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: out = GamepadButton::A; return true;
    case SDL_CONTROLLER_BUTTON_B: out = GamepadButton::B; return true;
    case SDL_CONTROLLER_BUTTON_X: out = GamepadButton::X; return true;
    case SDL_CONTROLLER_BUTTON_Y: out = GamepadButton::Y; return true;
    case SDL_CONTROLLER_BUTTON_BACK: out = GamepadButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_GUIDE: out = GamepadButton::Guide; return true;
    case SDL_CONTROLLER_BUTTON_START: out = GamepadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: out = GamepadButton::LeftStick; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: out = GamepadButton::RightStick; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = GamepadButton::LeftShoulder; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = GamepadButton::RightShoulder; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = GamepadButton::DPadUp; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = GamepadButton::DPadDown; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = GamepadButton::DPadLeft; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = GamepadButton::DPadRight; return true;
    default: return false;
  }
}

// A Sint16 runs from -32768 to 32767. Dividing by 32767 makes full positive tilt exactly 1, while
// the lowest value comes out just below -1 and is raised to -1.
float Axis(Sint16 v) { return std::fmax(-1.0f, static_cast<float>(v) / 32767.0f); }

// Window coordinates (y down) to screen pixels (y up).
Vec2 ScreenFromWindow(int x, int y) {
  // The extra -1 keeps the flipped row inside the window: with a height of 720, row 0 becomes 719
  // and row 719 becomes 0.
  return {static_cast<float>(x), static_cast<float>(AppInfo::ScreenHeight() - 1 - y)};
}

}  // namespace

void InputSystem::HandleSdlEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat sends more key-down events while a key is held. Passing them on would clear
      // touchInUse_ again at each repeat, though nothing new was pressed.
      if (e.key.repeat == 0) SetKey(KeyFromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as finger events
      // This sits below the synthetic mouse check, so motion that SDL derives from a finger cannot
      // clear the flag that finger has set.
      touchInUse_ = false;
      SetMousePosition(ScreenFromWindow(e.motion.x, e.motion.y));
      // SDL counts yrel downwards, hence the sign change. AddMouseMotion drops the motion unless
      // the pointer is locked.
      AddMouseMotion({static_cast<float>(e.motion.xrel), static_cast<float>(-e.motion.yrel)});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      // Any other button becomes -1, which SetMouseButton rejects, so it still moves the cursor
      // but presses nothing.
      int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
            : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
      SetMousePosition(ScreenFromWindow(e.button.x, e.button.y));
      SetMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse is already touch 0
      Vec2 size = screenSize();
      // SDL gives finger positions as fractions of the window with y down. On a 1280 by 720
      // screen, (0.25, 0.25) becomes (320, 540).
      Vec2 pos{e.tfinger.x * size.x, (1.0f - e.tfinger.y) * size.y};
      long long finger = static_cast<long long>(e.tfinger.fingerId);
      auto it = sdlFingers_.begin();
      while (it != sdlFingers_.end() && it->first != finger) ++it;
      if (e.type == SDL_FINGERDOWN) {
        NoteTouchInput();
        // A repeated down for a finger already in the table keeps its id and starts no second
        // touch.
        if (it != sdlFingers_.end()) break;
        // Both places must be checked. FindLive covers touches that did not come from a finger,
        // such as the mouse's touch 0. The table covers a finger still on the screen whose touch
        // was ended by ReleaseAllTouches; without that check two fingers could share one id.
        auto taken = [this](int id) {
          if (FindLive(id)) return true;
          for (auto& f : sdlFingers_)
            if (f.second == id) return true;
          return false;
        };
        int id = 0;  // the lowest id no touch holds
        while (taken(id)) ++id;
        sdlFingers_.push_back({finger, id});
        PressTouch(id, pos);
      } else if (it != sdlFingers_.end()) {
        // Moving first matters on finger up too, because ReleaseTouch records the touch's stored
        // position as the place of release.
        MoveTouch(it->second, pos);
        if (e.type == SDL_FINGERUP) {
          ReleaseTouch(it->second);
          // The erase comes last because the id is read through the iterator. It also frees the
          // id: with 0 and 1 in use, lifting finger 0 lets the next finger take 0.
          sdlFingers_.erase(it);
        }
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // One controller is used at a time, and others added while it is open are ignored. If
      // opening fails the slot stays null, so a later added event can try again.
      if (!sdlController_) {
        sdlController_ = SDL_GameControllerOpen(e.cdevice.which);
        SetGamepadConnected(sdlController_ != nullptr);
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // In a removed event, which is a joystick instance id, whereas in the added event it is a
      // device index. The open pad's own instance id is therefore compared, so unplugging another
      // controller does not close this one.
      if (auto* pad = static_cast<SDL_GameController*>(sdlController_);
          pad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == e.cdevice.which) {
        SDL_GameControllerClose(pad);
        sdlController_ = nullptr;
        SetGamepadConnected(false);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      GamepadButton b;
      if (PadFromSdl(e.cbutton.button, b)) SetGamepadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    }
    case SDL_CONTROLLERAXISMOTION:
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: leftStick_.x = Axis(e.caxis.value); break;
        // SDL's stick y grows downwards, so it is negated: fully up arrives as -32768 and is
        // stored as 1. The dead zone is applied later, in UpdateMoveAxis and UpdateLook.
        case SDL_CONTROLLER_AXIS_LEFTY: leftStick_.y = -Axis(e.caxis.value); break;
        case SDL_CONTROLLER_AXIS_RIGHTX: rightStick_.x = Axis(e.caxis.value); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: rightStick_.y = -Axis(e.caxis.value); break;
        default: break;
      }
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Keys and buttons held while the window loses focus would stick.
        for (int k = 1; k < static_cast<int>(Key::Count); ++k) SetKey(static_cast<Key>(k), false);
        for (int b = 0; b < kMouseButtons; ++b) SetMouseButton(b, false);
      }
      break;
    default:
      break;
  }
}

void InputSystem::ApplySdlState() {
  if (appliedLock_ == pointerLocked_) return;
  // Where relative mode is unsupported (offscreen) the lock stays virtual.
  SDL_SetRelativeMouseMode(pointerLocked_ ? SDL_TRUE : SDL_FALSE);
  // Recorded whatever SDL answered, so an unsupported mode is not requested again each frame.
  appliedLock_ = pointerLocked_;
}

}  // namespace engine
