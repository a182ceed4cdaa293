/*
 * Queues immediate-mode labels and boxes as GuiCommand entries on the UiSystem whose pass is open.
 * BeginPass stores that system in g_pass, Label and Box convert their rectangle and hand over one
 * command, and EndPass clears the pointer, after which drawing calls return early.
 */
#include "engine/ui/Gui.h"

#include "engine/core/ProcessState.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

UiSystem* g_pass = nullptr;  // the interface running its OnGUI pass
[[maybe_unused]] const bool kReset = ProcessState::RegisterReset("engine::Gui", [] { g_pass = nullptr; });

// Top-left based rectangle to screen pixels with the origin bottom-left.
Rect ToScreen(const Rect& r) {
  float h = g_pass->screenSize().y;
  // Flips y and moves the origin to the lower edge: on a screen 1080 high, y 10 with height 100
  // becomes 970. Callers check g_pass first.
  return {r.x, h - r.y - r.height, r.width, r.height};
}

}  // namespace

void Gui::BeginPass(UiSystem* ui) { g_pass = ui; }
void Gui::EndPass() { g_pass = nullptr; }
bool Gui::InPass() { return g_pass != nullptr; }

void Gui::Label(const Rect& rect, std::string_view text, const GuiStyle& style) {
  if (!g_pass || text.empty()) return;
  UiSystem::GuiCommand c;
  c.rect = ToScreen(rect);
  c.color = style.textColor;
  c.text = std::string(text);
  c.fontSize = static_cast<float>(style.fontSize);
  c.anchor = style.alignment;
  g_pass->AddGuiCommand(std::move(c));
}

void Gui::Label(const Rect& rect, std::string_view text, int fontSize, Color colour) {
  GuiStyle style;
  style.fontSize = fontSize;
  style.textColor = colour;
  Label(rect, text, style);
}

void Gui::Box(const Rect& rect, Color colour) {
  if (!g_pass) return;
  UiSystem::GuiCommand c;
  c.rect = ToScreen(rect);
  c.color = colour;
  g_pass->AddGuiCommand(std::move(c));
}

}  // namespace engine
