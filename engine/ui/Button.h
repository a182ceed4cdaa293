#pragma once
// A tappable interface object. A tap (press and release on the button) runs
// the operations bound in content, in order:
//   {"type": "Button", "onClick": [{"target": "MenuRoot", "component": "MainMenu",
//                                    "method": "StartGame", "argument": ""}]}
// "target" names an object of the same scene or prefab (empty: the button's
// own object); "targetName" instead finds an active object by name at tap
// time (for prefabs that call into the scene). Operations are registered with
// ENGINE_REGISTER_METHOD (engine/ui/Methods.h).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {

struct ButtonCall {
  Ref<GameObject> target;
  std::string targetName;
  std::string component;
  std::string method;
  std::string argument;
  static void Reflect(Fields<ButtonCall>& f);
};

class Button : public Component {
 public:
  std::vector<ButtonCall> onClick;
  bool interactable = true;
  // Reached by the keyboard and gamepad focus and by the mouse passing over
  // it; off, it is only ever pressed (an advert, whose press opens a link).
  bool navigable = true;
  // Multiplies the picture's colour while a finger holds the button.
  Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};

  // Runs the bound operations and the listeners added by code.
  void Press();
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  bool held() const { return holders_ > 0; }

 private:
  friend class EventSystem;
  std::vector<std::function<void()>> listeners_;
  int holders_ = 0;  // pointers pressing it now
};

}  // namespace engine
