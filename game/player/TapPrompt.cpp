/*
 * Tests the aim in each LateUpdate and keeps glow and text in step with the result. No target
 * clears both, an unchanged one is left alone, and a new one goes through PointOut. target_, lit_
 * and shown_ hold what is displayed, so renderers and label are written only on a change.
 */
#include "game/player/TapPrompt.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/WorldPointer.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/state/VariblesGlobal.h"
#include "game/text/UiPhrases.h"
#include "game/world/Tappable.h"

namespace game {

namespace {

// Passes over disabled tappables, so an object carrying several answers with its first active one.
Tappable* TappableOn(engine::GameObject& object) {
  for (Tappable* t : object.GetComponents<Tappable>())
    if (t->isActiveAndEnabled()) return t;
  return nullptr;
}

}  // namespace

std::string TapPrompt::PromptText(const Tappable& tappable, bool gamepad) {
  std::string_view name = text::Phrase(tappable.PromptKey());
  if (name.empty()) name = text::Phrase("prompt.use");
  return std::string(name) + " — " + std::string(text::Phrase(gamepad ? "key.pad" : "key.tap"));
}

Tappable* TapPrompt::Aimed() const {
  if (VariblesGlobal::PlayerHide != 0) return nullptr;
  auto* input = world().FindSystem<engine::InputSystem>();
  if (!input || !input->pointerLocked()) return nullptr;
  engine::Camera* camera = engine::Camera::Active(world());
  if (!camera) return nullptr;
  const engine::Vec2 screen = input->screenSize();
  // Half the screen size is the crosshair: (960, 540) on a 1920 by 1080 screen.
  const engine::Ray ray = camera->ScreenPointToRay(screen * 0.5f, screen);
  engine::GameObject* hit = engine::WorldPointer::Of(world()).Target(ray);
  if (!hit) return nullptr;
  Tappable* tappable = TappableOn(*hit);
  return tappable && tappable->PlayerWithinReach() ? tappable : nullptr;
}

void TapPrompt::LateUpdate() {
  Tappable* aimed = Aimed();
  if (!aimed) {
    ClearHighlight();
    SetText({});
    return;
  }
  auto* input = world().FindSystem<engine::InputSystem>();
  const bool gamepad = input && input->gamepadConnected();
  if (target_.Get() == &aimed->gameObject() && gamepad == gamepad_) return;
  gamepad_ = gamepad;
  PointOut(&aimed->gameObject(), PromptText(*aimed, gamepad));
}

// LateUpdate cannot clean up once the component is disabled, so the glow and text are removed
// here.
void TapPrompt::OnDisable() {
  ClearHighlight();
  SetText({});
}

void TapPrompt::PointOut(engine::GameObject* object, const std::string& prompt) {
  // When only the input device changed, the object is the same: its glow stays and just the text
  // is replaced.
  if (target_.Get() != object) {
    ClearHighlight();
    target_ = object;
    for (engine::MeshRenderer* r : object->GetComponentsInChildren<engine::MeshRenderer>()) {
      r->highlight = kGlow;
      lit_.emplace_back(r);
    }
  }
  SetText(prompt);
}

void TapPrompt::ClearHighlight() {
  // A renderer destroyed while lit reads as null and is skipped.
  for (auto& r : lit_)
    if (engine::MeshRenderer* live = r.Get()) live->highlight = engine::Color::Black();
  lit_.clear();
  target_ = nullptr;
}

void TapPrompt::SetText(const std::string& text) {
  if (text == shown_) return;
  shown_ = text;
  if (auto* label = GetComponent<engine::Text>()) label->text = text;
}

ENGINE_REGISTER_COMPONENT(TapPrompt, nullptr);

}  // namespace game
