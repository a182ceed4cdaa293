#pragma once
// Immediate-mode drawing for Behaviour::OnGUI. Rectangles are screen pixels
// measured from the top-left corner (x right, y down), as immediate-mode
// interfaces usually are. Calls outside an OnGUI pass draw nothing.
//
//   void FpsOverlay::OnGUI() { engine::Gui::Label({10, 10, 400, 100}, "FPS 60", 30, engine::Color::White()); }

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

class UiSystem;

struct GuiStyle {
  int fontSize = 14;
  Color textColor = Color::White();
  TextAnchor alignment = TextAnchor::UpperLeft;
};

class Gui {
 public:
  static void Label(const Rect& rect, std::string_view text, const GuiStyle& style = {});
  static void Label(const Rect& rect, std::string_view text, int fontSize, Color colour);
  static void Box(const Rect& rect, Color colour);
  // True inside an OnGUI pass.
  static bool InPass();

  // The interface system brackets its OnGUI pass with these.
  static void BeginPass(UiSystem* ui);
  static void EndPass();
};

}  // namespace engine
