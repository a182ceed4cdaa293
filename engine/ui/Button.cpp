/*
 * Binds a button's fields to content and runs its operations on a press: first the calls set in
 * content, in list order through the method registry, then the listeners added by code. A call
 * without a target or with an error is logged and the ones after it still run.
 */
#include "engine/ui/Button.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Methods.h"

namespace engine {

void ButtonCall::Reflect(Fields<ButtonCall>& f) {
  f.Add("target", &ButtonCall::target);
  f.Add("targetName", &ButtonCall::targetName);
  f.Add("component", &ButtonCall::component);
  f.Add("method", &ButtonCall::method);
  f.Add("argument", &ButtonCall::argument);
}

ENGINE_REGISTER_COMPONENT(Button, [](Fields<Button>& f) {
  f.Add("onClick", &Button::onClick);
  f.Add("interactable", &Button::interactable);
  f.Add("navigable", &Button::navigable);
  f.Add("pressedTint", &Button::pressedTint);
});

void Button::Press() {
  // An operation may change the list or remove this button: work on a copy
  // and stop once the button is gone.
  Ref<Button> self(this);
  std::vector<ButtonCall> calls = onClick;
  auto listeners = listeners_;
  World& w = world();
  for (const ButtonCall& call : calls) {
    if (!self) return;
    GameObject* target = call.target.Get();
    // The reference comes first and the name is searched only when it gives no object. A name that
    // is not found skips this call; it does not fall back to the button's own object.
    if (!target && !call.targetName.empty()) target = w.Find(call.targetName);
    if (!target && call.targetName.empty() && !call.target) target = &gameObject();
    if (!target) {
      Log::Error("Button \"" + name() + "\": the target \"" + call.targetName +
                 "\" of its operation " + call.method + " is not in the scene; nothing was called.");
      continue;
    }
    std::string error;
    if (!MethodRegistry::Instance().Call(*target, call.component, call.method, call.argument, error))
      Log::Error("Button \"" + name() + "\": " + error + ".");
  }
  for (auto& l : listeners) {
    if (!self) return;
    l();
  }
}

}  // namespace engine
