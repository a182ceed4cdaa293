/*
 * Flattens the canvas trees into one list of screen rectangles, parents before children, and turns
 * that list into a batch of quads for the renderer. LateUpdate lays everything out and then
 * collects the OnGUI commands; Prepare builds the batch, and Render draws it, reusing the one
 * SceneShown made if it is still current. The list order is the drawing order, and Raycast walks
 * it backwards so that the topmost hit wins. Screen rectangles are in pixels with y up, while text
 * quads are y down and get flipped when added. The atlases and the renderer are made on first
 * need.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/AppInfo.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Image.h"
#include "engine/ui/PictureAtlas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UiText.h"

namespace engine {
namespace {
constexpr int kAtlasPixelSize = 48;
constexpr int kAtlasSize = 2048;
// Pictures covering more than this share of the screen are drawn in pieces.
constexpr float kPiecesFromArea = 0.1f;

Color Tinted(Color c, Color tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }
}  // namespace

UiSystem::UiSystem(World& world) : System(world) {}
UiSystem::~UiSystem() = default;

Vec2 UiSystem::screenSize() const {
  return {static_cast<float>(AppInfo::ScreenWidth()), static_cast<float>(AppInfo::ScreenHeight())};
}

// A font failure is logged once, when the atlas is made. The atlas is kept even then, so callers
// get a valid reference.
text::GlyphAtlas& UiSystem::atlas() {
  if (!atlas_) {
    atlas_ = std::make_unique<text::GlyphAtlas>(kAtlasPixelSize, kAtlasSize);
    if (!atlas_->loaded())
      Log::Error("Interface text: " + atlas_->error() + ". Texts will be empty until the fonts are installed.");
  }
  return *atlas_;
}

PictureAtlas& UiSystem::pictures() {
  if (!pictures_) pictures_ = std::make_unique<PictureAtlas>();
  return *pictures_;
}

void UiSystem::AddCanvas(Canvas* canvas) {
  // A canvas added twice would be laid out and drawn twice, so duplicates are ignored.
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), canvas), canvases_.end());
}

void UiSystem::LateUpdate() {
  // Runs before the GUI pass so that OnGUI code sees this frame's rectangles.
  Layout();
  RunGuiPass();
}

// ---- layout -------------------------------------------------------------------

void UiSystem::EnsureLayout() {
  // A resize within a frame also makes the layout stale, so the frame count alone is not enough.
  if (layoutFrame_ != world().time().frameCount || !(layoutScreen_ == screenSize())) Layout();
}

void UiSystem::Layout() {
  elements_.clear();
  Vec2 screen = screenSize();
  std::vector<Canvas*> roots;
  for (Canvas* c : canvases_) {
    Transform* parent = c->transform().parent();
    // A canvas below another one is no root: LayoutChildren reaches it as an ordinary child, and
    // listing it here too would add its elements twice.
    if (c->Alive() && c->isActiveAndEnabled() && !(parent && parent->gameObject().GetComponentInParent<Canvas>()))
      roots.push_back(c);
  }
  // The stable sort keeps canvases of equal sortingOrder in the order they were added; higher
  // orders come later and so draw on top.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (Canvas* c : roots) LayoutCanvas(*c, screen);
  layoutFrame_ = world().time().frameCount;
  layoutScreen_ = screen;
}

void UiSystem::LayoutCanvas(Canvas& canvas, Vec2 screen) {
  float s = canvas.ScaleFor(screen);
  // Canvas units: a 1920 x 1080 screen at scale 2 gives a canvas of 960 x 540, with the local
  // rectangle running from (-480, -270) around the screen's centre.
  Vec2 size = screen / s;
  Transform& t = canvas.transform();
  Vec3 pos{screen.x * 0.5f, screen.y * 0.5f, t.localPosition().z};
  if (!(t.localPosition() == pos)) t.SetLocalPosition(pos);
  if (!(t.localScale() == Vec3{s, s, s})) t.SetLocalScale({s, s, s});
  Rect local{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
  Element e;
  e.object = &canvas.gameObject();
  e.ref = e.object;
  e.rect = e.object->GetComponent<RectTransform>();
  e.screen = {0, 0, screen.x, screen.y};
  e.scale = {s, s};
  if (e.rect) {
    e.rect->localRect_ = local;
    e.rect->screenRect_ = e.screen;
    e.rect->screenScale_ = e.scale;
    e.rect->parentSize_ = size;
  }
  elements_.push_back(e);
  LayoutChildren(*e.object, local, Vec2{pos.x, pos.y}, e.scale, 1);
}

// Walks the tree depth first, carrying each parent's pivot in screen pixels and its accumulated
// scale. With the parent at (960, 540), scale 2, and a 200 x 100 child whose centred pivot is
// placed at (100, 50), the child's origin is (1160, 640) and its screen rectangle starts at (960,
// 540) and measures 400 x 200. Rotation is not read here.
void UiSystem::LayoutChildren(GameObject& parent, const Rect& parentLocal, Vec2 parentOrigin, Vec2 parentScale,
                              int depth) {
  for (Transform* childTransform : parent.transform().children()) {
    GameObject& o = childTransform->gameObject();
    if (!o.activeInHierarchy() || !o.Alive()) continue;
    Transform& t = o.transform();
    Vec3 own = t.localScale();
    Vec2 scale{parentScale.x * own.x, parentScale.y * own.y};
    Element e;
    e.object = &o;
    e.ref = &o;
    e.rect = o.GetComponent<RectTransform>();
    e.depth = depth;
    // An object without a RectTransform takes over its parent's rectangle, shifted by its own
    // local position, so its children still have something to anchor to.
    Rect local = parentLocal;
    Vec2 origin;
    if (e.rect) {
      RectTransform& rt = *e.rect;
      Vec3 lp = t.localPosition();
      // A script that moved the transform moved the rectangle.
      if (rt.laidOut_ && (lp.x != rt.lastLocalPosition_.x || lp.y != rt.lastLocalPosition_.y))
        rt.anchoredPosition += Vec2{lp.x - rt.lastLocalPosition_.x, lp.y - rt.lastLocalPosition_.y};
      // Has to follow the correction above: placing with the old anchoredPosition would put the
      // transform back and lose the script's move.
      RectTransform::Placement p = rt.Place(parentLocal);
      Vec3 next{p.pivotLocal.x, p.pivotLocal.y, lp.z};
      if (!(lp == next)) t.SetLocalPosition(next);
      // Remembered so that the next layout can tell a script's move from this one. A script going
      // from x 100 to 130 then adds 30 to anchoredPosition.
      rt.lastLocalPosition_ = next;
      rt.laidOut_ = true;
      rt.parentSize_ = parentLocal.size();
      local = {-rt.pivot.x * p.size.x, -rt.pivot.y * p.size.y, p.size.x, p.size.y};
      origin = parentOrigin + Vec2{p.pivotLocal.x * parentScale.x, p.pivotLocal.y * parentScale.y};
    } else {
      Vec3 lp = t.localPosition();
      origin = parentOrigin + Vec2{lp.x * parentScale.x, lp.y * parentScale.y};
    }
    e.scale = scale;
    Rect screen{origin.x + local.x * scale.x, origin.y + local.y * scale.y, local.width * scale.x,
                local.height * scale.y};
    // A negative scale gives a negative size. The rectangle is turned round to cover the same
    // area: x 300 with width -100 becomes x 200 with width 100.
    if (screen.width < 0) { screen.x += screen.width; screen.width = -screen.width; }
    if (screen.height < 0) { screen.y += screen.height; screen.height = -screen.height; }
    e.screen = screen;
    if (e.rect) {
      e.rect->localRect_ = local;
      e.rect->screenRect_ = screen;
      e.rect->screenScale_ = scale;
    }
    if (Text* text = o.GetComponent<Text>(); text && text->enabled()) RefreshText(*text, local);
    // Added before its children, which puts them above it in drawing and ahead of it in Raycast.
    elements_.push_back(e);
    LayoutChildren(o, local, origin, scale, depth + 1);
  }
}

// The address alone does not prove the object still exists, so the reference must also resolve.
const UiSystem::Element* UiSystem::ElementOf(const GameObject& object) const {
  for (const Element& e : elements_)
    if (e.object == &object && e.ref) return &e;
  return nullptr;
}

// Uses the rectangles of the last layout but checks activity now, since objects may have been
// switched off or destroyed since. An object without an enabled raycastTarget graphic lets the
// search go on to what lies behind it.
GameObject* UiSystem::Raycast(Vec2 p) const {
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
    GameObject* o = it->ref.Get();
    if (!o || !o->activeInHierarchy() || !it->screen.Contains(p)) continue;
    for (Graphic* g : o->GetComponents<Graphic>())
      if (g->raycastTarget && g->enabled()) return o;
  }
  return nullptr;
}

// ---- text -----------------------------------------------------------------------

void UiSystem::RefreshText(Text& t, const Rect& local) {
  text::GlyphAtlas& a = atlas();
  // Every option passed to the layout below must be compared here and stored afterwards, or a
  // change to it would not show. The atlas reset count belongs to the key because a refill
  // invalidates the stored glyph coordinates. Colour is left out, as AddText applies it when
  // drawing.
  if (t.cachedText_ == t.text && t.cachedWidth_ == local.width && t.cachedHeight_ == local.height &&
      t.cachedSize_ == t.fontSize && t.cachedAlign_ == t.alignment && t.cachedWrap_ == t.wrap &&
      t.cachedBestFit_ == t.bestFit && t.cachedSpacing_ == t.lineSpacing && t.cachedMin_ == t.minSize &&
      t.cachedMax_ == t.maxSize && t.cachedAtlasResets_ == a.resets())
    return;
  UiTextOptions o;
  o.fontSize = static_cast<float>(t.fontSize);
  o.box = local.size();
  o.anchor = TextAnchorFromName(t.alignment);
  o.wrap = t.wrap;
  o.lineSpacing = t.lineSpacing;
  o.bestFit = t.bestFit;
  o.minSize = static_cast<float>(t.minSize);
  o.maxSize = static_cast<float>(t.maxSize);
  t.layout_ = LayoutUiText(a, t.text, o);
  t.cachedText_ = t.text;
  t.cachedWidth_ = local.width;
  t.cachedHeight_ = local.height;
  t.cachedSize_ = t.fontSize;
  t.cachedAlign_ = t.alignment;
  t.cachedWrap_ = t.wrap;
  t.cachedBestFit_ = t.bestFit;
  t.cachedSpacing_ = t.lineSpacing;
  t.cachedMin_ = t.minSize;
  t.cachedMax_ = t.maxSize;
  // Read after the layout, which may itself refill the atlas; an earlier count would force a
  // needless second layout.
  t.cachedAtlasResets_ = a.resets();
}

// Nothing is cached here, and the quads hold good only until the atlas is next refilled.
TextLayoutResult UiSystem::LayoutString(const std::string& utf8, float fontSize, Vec2 box, TextAnchor anchor,
                                        bool wrap, float lineSpacing) {
  UiTextOptions o;
  o.fontSize = fontSize;
  o.box = box;
  o.anchor = anchor;
  o.wrap = wrap;
  o.lineSpacing = lineSpacing;
  return LayoutUiText(atlas(), utf8, o);
}

// ---- OnGUI ----------------------------------------------------------------------

void UiSystem::RunGuiPass() {
  // Without this the commands of earlier frames would pile up and be drawn again.
  gui_.clear();
  Gui::BeginPass(this);
  world().ForEachActiveBehaviour([](Behaviour& b) { b.OnGUI(); });
  Gui::EndPass();
}

// ---- batch ----------------------------------------------------------------------

void UiSystem::BuildBatch(UiBatch& out) {
  // An atlas not made yet counts as 0 resets.
  unsigned resets = atlas_ ? atlas_->resets() : 0;
  unsigned pictureResets = pictures_ ? pictures_->resets() : 0;
  AddElements(out, false);
  // Glyphs or pictures added above may have refilled their atlas: build once
  // more so every quad points at the atlas as it is now.
  bool glyphsMoved = atlas_ && atlas_->resets() != resets;
  bool picturesMoved = pictures_ && pictures_->resets() != pictureResets;
  // AddElements clears the batch, so the second build replaces the first. Texts need a new layout
  // only if the glyphs moved, as picture coordinates are looked up afresh anyway.
  if (glyphsMoved || picturesMoved) AddElements(out, glyphsMoved);
}

void UiSystem::AddElements(UiBatch& out, bool refreshTexts) {
  const auto* events = world().FindSystem<EventSystem>();
  const GameObject* focus = events ? events->focused() : nullptr;
  out.Clear();
  for (const Element& e : elements_) {
    GameObject* o = e.ref.Get();
    if (!o || !o->activeInHierarchy()) continue;
    if (auto* image = o->GetComponent<Image>(); image && image->enabled()) AddImage(out, e, *image);
    if (auto* raw = o->GetComponent<RawImage>(); raw && raw->enabled()) AddRawImage(out, e, *raw);
    if (auto* t = o->GetComponent<Text>(); t && t->enabled()) {
      // Catches texts laid out before a refill that happened later in the same frame. RefreshText
      // still returns early for those already up to date.
      if (atlas_ && e.rect && (refreshTexts || t->cachedAtlasResets_ != atlas_->resets())) RefreshText(*t, e.rect->rect());
      AddText(out, e, *t);
    }
    // Comes after the object's own graphics, but elements later in the list can still cover it.
    if (o == focus) AddFocusFrame(out, e.screen);
  }
  // GUI commands go last and so lie over every canvas.
  for (const GuiCommand& c : gui_) AddGui(out, c);
}

// A bright frame around the button the keyboard or gamepad focus is on.
void UiSystem::AddFocusFrame(UiBatch& out, const Rect& r) {
  // About 1/270 of the shorter screen side, at least 3 pixels: 1080 gives 4, 2160 gives 8. The
  // frame lies outside the rectangle.
  const float w = std::max(3.0f, std::round(std::min(screenSize().x, screenSize().y) / 270.0f));
  const Color c{1.0f, 0.84f, 0.35f, 1.0f};
  SpriteUv uv = SpriteAtlas::Instance().solid();
  const float x0 = r.x - w, y0 = r.y - w, x1 = r.x + r.width + w, y1 = r.y + r.height + w;
  out.AddQuad(x0, y0, x1, y0 + w, uv.u0, uv.v0, uv.u1, uv.v1, c, UiTexture::Solid);
  out.AddQuad(x0, y1 - w, x1, y1, uv.u0, uv.v0, uv.u1, uv.v1, c, UiTexture::Solid);
  out.AddQuad(x0, y0 + w, x0 + w, y1 - w, uv.u0, uv.v0, uv.u1, uv.v1, c, UiTexture::Solid);
  out.AddQuad(x1 - w, y0 + w, x1, y1 - w, uv.u0, uv.v0, uv.u1, uv.v1, c, UiTexture::Solid);
}

void UiSystem::AddRawImage(UiBatch& out, const Element& e, const RawImage& image) {
  Color c = image.color;
  if (auto* b = image.gameObject().GetComponent<Button>(); b && b->held()) c = Tinted(c, b->pressedTint);
  SpriteUv uv;
  // The alpha test comes first so that an invisible image takes no room in the atlas.
  if (c.a <= 0.0f || !pictures().Place(image.picture, uv)) return;
  Rect r = e.screen;
  if (image.preserveAspect && r.width > 0 && r.height > 0) {
    // Fits the picture inside and centres it: 200 x 100 in a 300 x 300 rectangle has aspect 2, so
    // it becomes 300 x 150 with 75 pixels free above and below.
    float aspect = static_cast<float>(image.picture->width) / static_cast<float>(image.picture->height);
    float w = std::min(r.width, r.height * aspect), h = w / aspect;
    r = {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
  }
  out.AddQuad(r.x, r.y, r.x + r.width, r.y + r.height, uv.u0, uv.v0, uv.u1, uv.v1, c, UiTexture::Pictures);
}

void UiSystem::AddImage(UiBatch& out, const Element& e, const Image& image) {
  Color c = image.color;
  if (auto* b = image.gameObject().GetComponent<Button>(); b && b->held()) c = Tinted(c, b->pressedTint);
  if (c.a <= 0.0f) return;
  SpriteUv uv;
  // Find sets uv to the solid block for an empty or unknown name, so the plain rectangle below has
  // valid coordinates.
  const bool found = SpriteAtlas::Instance().Find(image.sprite, uv);
  // The insert succeeds once per name, which limits the warning to one for each missing picture.
  if (!found && warnedSprites_.insert(image.sprite).second)
    Log::Warn("Image \"" + image.name() + "\": no picture named \"" + image.sprite + "\"; drawn as a solid rectangle.");
  Rect r = e.screen;
  if (image.preserveAspect && !image.sprite.empty()) {
    // Sprites are drawn in square cells, so keeping their aspect means the largest centred square:
    // 200 x 100 gives a side of 100, moved in by 50.
    float side = std::min(r.width, r.height);
    r = {r.x + (r.width - side) * 0.5f, r.y + (r.height - side) * 0.5f, side, side};
  }
  float fill = Clamp01(image.fillAmount);
  if (fill <= 0.0f) return;
  if (image.sprite.empty() || !found) {
    out.AddQuad(r.x, r.y, r.x + r.width * fill, r.y + r.height, uv.u0, uv.v0, uv.u1, uv.v1, c, UiTexture::Solid);
    return;
  }
  // A large picture in pieces, leaving its empty parts out: a blend over
  // the whole screen costs a software rasteriser a good part of a frame.
  static const std::vector<SpritePiece> kWhole{SpritePiece{}};
  // On a 1920 x 1080 screen the limit is 207,360 pixels: 500 x 500 is drawn in pieces, 400 x 400
  // as one quad.
  const bool large = r.width * r.height > kPiecesFromArea * screenSize().x * screenSize().y;
  const auto& pieces = large ? SpriteAtlas::Instance().Pieces(image.sprite) : kWhole;
  const float du = uv.u1 - uv.u0, dv = uv.v1 - uv.v0;
  for (const SpritePiece& p : pieces) {
    // The fill cuts from the right. At 0.6 a piece from 0.5 to 0.75 ends at 0.6, and one starting
    // at 0.6 or later is dropped. The texture is cut at the same fraction, so the picture is
    // cropped, not squeezed.
    float x0 = p.x0, x1 = std::min(p.x1, fill);
    if (x1 <= x0) continue;
    out.AddQuad(r.x + r.width * x0, r.y + r.height * p.y0, r.x + r.width * x1, r.y + r.height * p.y1,
                uv.u0 + du * x0, uv.v0 + dv * p.y0, uv.u0 + du * x1, uv.v0 + dv * p.y1, c,
                p.solid ? UiTexture::Solid : UiTexture::Sprites);
  }
}

void UiSystem::AddText(UiBatch& out, const Element& e, Text& t) {
  if (t.color.a <= 0.0f) return;
  // Text quads measure down from the top-left corner: with the top at 150 and scale 2, a y0 of 10
  // lands at 130.
  float left = e.screen.x, top = e.screen.y + e.screen.height;
  for (const TextQuad& q : t.layout_.quads)
    out.AddQuad(left + q.x0 * e.scale.x, top - q.y0 * e.scale.y, left + q.x1 * e.scale.x, top - q.y1 * e.scale.y,
                q.u0, q.v0, q.u1, q.v1, t.color, UiTexture::Glyphs);
}

void UiSystem::AddGui(UiBatch& out, const GuiCommand& c) {
  if (c.text.empty()) {
    SpriteUv uv = SpriteAtlas::Instance().solid();
    out.AddQuad(c.rect.x, c.rect.y, c.rect.x + c.rect.width, c.rect.y + c.rect.height, uv.u0, uv.v0, uv.u1, uv.v1,
                c.color, UiTexture::Solid);
    return;
  }
  // GUI rectangles are already in screen pixels, so no scale is applied. This layout can refill
  // the atlas after the canvas texts were added, which BuildBatch checks for.
  TextLayoutResult r = LayoutString(c.text, c.fontSize, c.rect.size(), c.anchor, true);
  float left = c.rect.x, top = c.rect.y + c.rect.height;
  for (const TextQuad& q : r.quads)
    out.AddQuad(left + q.x0, top - q.y0, left + q.x1, top - q.y1, q.u0, q.v0, q.u1, q.v1, c.color, UiTexture::Glyphs);
}

// ---- drawing --------------------------------------------------------------------

void UiSystem::Prepare() {
  EnsureLayout();
  BuildBatch(batch_);
  preparedFrame_ = world().time().frameCount;
  // Lets Render notice when the number of GUI commands has changed since the batch was built.
  preparedGui_ = gui_.size();
}

PixelRect UiSystem::SceneShown(int screenWidth, int screenHeight) {
  Prepare();
  return UiRenderer::Uncovered(batch_, layoutScreen_, screenWidth, screenHeight);
}

void UiSystem::Render(int screenWidth, int screenHeight) {
  if (preparedFrame_ != world().time().frameCount || preparedGui_ != gui_.size() ||
      !(layoutScreen_ == screenSize()))
    Prepare();
  // A batch is reused for one Render only; a second one in the same frame builds it again.
  preparedFrame_ = -1;
  // With nothing to draw no renderer is made, and the dirty picture rows stay marked for a later
  // Draw.
  if (batch_.indices.empty()) return;
  if (!renderer_) renderer_ = std::make_unique<UiRenderer>();
  const SpriteAtlas& sprites = SpriteAtlas::Instance();
  UiPictures pictures;
  if (pictures_ && !pictures_->pixels().empty())
    pictures = {pictures_->size(), &pictures_->pixels(), pictures_->version(), pictures_->dirtyY0(), pictures_->dirtyY1()};
  renderer_->Draw(batch_, atlas_.get(), UiCoverage{sprites.size(), &sprites.pixels()}, pictures, layoutScreen_,
                  screenWidth, screenHeight);
  // Only after Draw has been given the dirty rows; clearing them earlier would hide the changes
  // from it.
  if (pictures_) pictures_->ClearDirty();
}

}  // namespace engine
