#pragma once
// The interface: lays out every active canvas (headless too), runs the
// behaviours' OnGUI pass, and builds the 2D batch that UiRenderer draws.
//
// Frame: layout happens before pointer events are hit-tested and again in
// LateUpdate (after the scripts moved things), followed by the OnGUI pass.
// The window calls Render(width, height) after the scene is drawn.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/render/UiBatch.h"
#include "engine/render/UiRenderer.h"

namespace engine {

namespace text {
class GlyphAtlas;
}
class Canvas;
class GameObject;
class Graphic;
class PictureAtlas;
class RawImage;
class UiRenderer;

class UiSystem : public System {
 public:
  explicit UiSystem(World& world);
  ~UiSystem() override;
  int order() const override { return 900; }
  void LateUpdate() override;

  static UiSystem& Get(World& world) { return world.GetSystem<UiSystem>(); }

  // One laid-out interface object, in drawing order.
  struct Element {
    GameObject* object = nullptr;
    Ref<GameObject> ref;
    RectTransform* rect = nullptr;  // may be null (stretched over the parent)
    Rect screen{};                  // pixels, origin bottom-left
    Vec2 scale{1, 1};               // screen pixels per local unit
    int depth = 0;                  // 0 for the canvas itself
  };

  // Lays out every canvas for the current screen size now.
  void Layout();
  // Lays out unless done already in this frame for this screen size.
  void EnsureLayout();
  const std::vector<Element>& elements() const { return elements_; }
  const Element* ElementOf(const GameObject& object) const;
  // The topmost raycast target at a screen point.
  GameObject* Raycast(Vec2 screen) const;
  Vec2 screenSize() const;

  // Runs every active behaviour's OnGUI; Gui:: calls inside it are collected.
  void RunGuiPass();
  // The 2D batch for the current layout and the last OnGUI pass.
  void BuildBatch(UiBatch& out);
  const UiBatch& batch() const { return batch_; }

  // Builds the batch and draws it with OpenGL into a framebuffer of this size
  // (the window calls it after the scene is drawn, with a current GL context).
  void Render(int screenWidth, int screenHeight);
  // Builds this frame's batch now and returns the part of the framebuffer it
  // leaves showing (see UiRenderer::Uncovered): the window draws the scene
  // only there. A Render in the same frame draws the batch built here.
  PixelRect SceneShown(int screenWidth, int screenHeight);
  // The interface's drawer (null before the first Render that drew something).
  const UiRenderer* renderer() const { return renderer_.get(); }

  // Text layout with the interface fonts (sizes and result in the caller's units).
  TextLayoutResult LayoutString(const std::string& utf8, float fontSize, Vec2 box, TextAnchor anchor,
                                bool wrap, float lineSpacing = 1.0f);
  text::GlyphAtlas& atlas();
  // The colour pictures of RawImage widgets.
  PictureAtlas& pictures();

  // Canvases join while active.
  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);

  // Immediate-mode drawing of the OnGUI pass (see Gui.h).
  struct GuiCommand {
    Rect rect;  // screen pixels, origin bottom-left
    Color color;
    std::string text;  // empty: a filled box
    float fontSize = 0;
    TextAnchor anchor = TextAnchor::UpperLeft;
  };
  void AddGuiCommand(GuiCommand command) { gui_.push_back(std::move(command)); }
  const std::vector<GuiCommand>& guiCommands() const { return gui_; }

 private:
  void LayoutCanvas(Canvas& canvas, Vec2 screen);
  void LayoutChildren(GameObject& parent, const Rect& parentLocal, Vec2 parentOrigin, Vec2 parentScale,
                      int depth);
  void RefreshText(Text& text, const Rect& local);
  void AddImage(UiBatch& out, const Element& e, const class Image& image);
  void AddRawImage(UiBatch& out, const Element& e, const RawImage& image);
  void AddElements(UiBatch& out, bool refreshTexts);
  void AddText(UiBatch& out, const Element& e, Text& text);
  void AddGui(UiBatch& out, const GuiCommand& c);
  void AddFocusFrame(UiBatch& out, const Rect& r);
  void Prepare();

  std::vector<Canvas*> canvases_;
  std::vector<Element> elements_;
  long layoutFrame_ = -1;
  Vec2 layoutScreen_{};
  std::vector<GuiCommand> gui_;
  UiBatch batch_;
  long preparedFrame_ = -1;  // the frame batch_ was built for by SceneShown
  size_t preparedGui_ = 0;
  std::unique_ptr<text::GlyphAtlas> atlas_;
  std::unique_ptr<PictureAtlas> pictures_;
  std::unique_ptr<UiRenderer> renderer_;
  std::set<std::string> warnedSprites_;
};

}  // namespace engine
