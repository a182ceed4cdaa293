/*
 * Lays out a parsed HTML document as pages of text and link buttons inside an existing dialog
 * tree, whose parts it finds by path under "Panel". Open measures the blocks first and then places
 * them from the top down, starting a new page when one does not fit. The pages are registered
 * together at the end, and ShowPage keeps just one of them active. The listener given to Open is
 * kept until ClosePolicy calls it.
 */
#include "platform/device/PolicyDialog.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/device/OpenLink.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Methods.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace platform {
namespace {

constexpr float kBlockGap = 18.0f;
// Height of one link row; the button in it is 8 lower, which leaves a gap between rows.
constexpr float kLinkHeight = 52.0f;
constexpr float kIndent = 40.0f;
const engine::Color kTextColour{0.88f, 0.88f, 0.86f, 1.0f};
const engine::Color kHeadingColour{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kLinkColour{0.55f, 0.75f, 1.0f, 1.0f};

int FontSizeFor(const HtmlBlock& block) {
  if (block.kind != HtmlBlock::Kind::Heading) return 32;
  return block.level <= 1 ? 48 : block.level == 2 ? 42 : 36;
}

// Positions count down from the parent's top left corner, while the engine's y goes up, hence the
// minus: {40, 100} becomes {40, -100}.
engine::RectTransform* TopLeftRect(engine::GameObject& o, engine::Vec2 at, engine::Vec2 size) {
  auto* rt = o.AddComponent<engine::RectTransform>();
  rt->anchorMin = rt->anchorMax = {0.0f, 1.0f};
  rt->pivot = {0.0f, 1.0f};
  rt->anchoredPosition = {at.x, -at.y};
  rt->sizeDelta = size;
  return rt;
}

void SetText(engine::GameObject* o, const std::string& text) {
  if (auto* t = o ? o->GetComponent<engine::Text>() : nullptr) t->SetText(text);
}

// A block's text without the words of its links, which follow it as link
// buttons ("Google AdMob: Google privacy policy" reads "Google AdMob:").
std::string TextWithoutLinks(const HtmlBlock& block) {
  std::string text = block.text;
  for (const HtmlLink& link : block.links) {
    if (link.text.empty()) continue;
    // Searches from the end, since the same words may also stand before the link: "Terms: Terms"
    // with the link "Terms" leaves "Terms:".
    const size_t at = text.rfind(link.text);
    if (at != std::string::npos) text.erase(at, link.text.size());
  }
  std::string out;
  // Cutting a link out can leave two spaces side by side, so "See  here" is closed up to "See
  // here". A block that was nothing but its link ends up empty and takes no text height in Open.
  for (char c : text) {
    if (c == ' ' && (out.empty() || out.back() == ' ' || out.back() == '\n')) continue;
    if (c == '\n' && !out.empty() && out.back() == ' ') out.pop_back();
    out += c;
  }
  while (!out.empty() && (out.back() == ' ' || out.back() == '\n')) out.pop_back();
  return out;
}

}  // namespace

engine::GameObject* PolicyDialog::NewPage(engine::GameObject& body) {
  engine::GameObject* page = world().CreateObject("Page" + std::to_string(pages_.size() + 1), &body.transform());
  auto* rt = page->AddComponent<engine::RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  // The new page becomes pages_.back(), which is where AddLink records its links.
  pages_.push_back({engine::Ref<engine::GameObject>(page), {}});
  return page;
}

void PolicyDialog::AddText(engine::GameObject& page, const std::string& text, int size, engine::Vec2 at,
                           float width, float height, engine::Color color) {
  engine::GameObject* o = world().CreateObject("Block", &page.transform());
  TopLeftRect(*o, at, {width, height});
  auto* t = o->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = size;
  t->wrap = true;
  t->color = color;
  t->raycastTarget = false;
}

void PolicyDialog::AddLink(engine::GameObject& page, const HtmlLink& link, engine::Vec2 at, float width,
                           float height) {
  engine::GameObject* o = world().CreateObject("Link", &page.transform());
  TopLeftRect(*o, at, {width, height});
  auto* image = o->AddComponent<engine::Image>();
  image->color = {1, 1, 1, 0.06f};
  auto* button = o->AddComponent<engine::Button>();
  // Copied into the listener, because the link belongs to the caller's document, which may be gone
  // when the button is pressed.
  const std::string href = link.href;
  button->AddListener([href] { engine::OpenLink(href); });
  engine::GameObject* label = world().CreateObject("LinkText", &o->transform());
  TopLeftRect(*label, {12, 6}, {width - 24, height - 12});
  auto* t = label->AddComponent<engine::Text>();
  t->text = "\u2192 " + link.text;
  t->fontSize = 30;
  t->wrap = false;
  t->alignment = "MiddleLeft";
  t->color = kLinkColour;
  t->raycastTarget = false;
  // Goes to the last page, so `page` must be the one NewPage made most recently.
  pages_.back().links.push_back(link);
}

void PolicyDialog::Open(const HtmlText& document, Listener listener) {
  // Stored before the early return below, so ClosePolicy can still report when the dialog has no
  // "Body".
  listener_ = std::move(listener);
  // Opening again replaces the earlier pages.
  for (auto& p : pages_)
    if (p.root) world().DestroyImmediate(p.root.Get());
  pages_.clear();
  engine::Transform* bodyTransform = transform().Find("Panel/Body");
  if (engine::Transform* title = transform().Find("Panel/Title"))
    SetText(&title->gameObject(), document.title.empty() ? "Privacy policy" : document.title);
  if (!bodyTransform) return;
  engine::GameObject& body = bodyTransform->gameObject();
  auto* bodyRect = body.GetComponent<engine::RectTransform>();
  // sizeDelta is the real size only while the anchors of "Body" coincide; page breaks and text
  // widths depend on it.
  const engine::Vec2 area = bodyRect ? bodyRect->sizeDelta : engine::Vec2{1400, 620};
  auto& ui = engine::UiSystem::Get(world());

  // Blocks with their heights; the page's own title is not repeated as its first heading.
  struct Placed {
    const HtmlBlock* block;
    std::string text;
    int size;
    float indent, width, textHeight, height;
  };
  std::vector<Placed> placed;
  for (const HtmlBlock& block : document.blocks) {
    // placed.empty() limits this to the start of the document; a heading with links is kept, since
    // its links would be lost with it.
    if (placed.empty() && block.kind == HtmlBlock::Kind::Heading && block.text == document.title &&
        block.links.empty())
      continue;
    Placed p{&block, TextWithoutLinks(block), FontSizeFor(block), 0, 0, 0, 0};
    // A level 2 item is indented by 80, which leaves 1320 of a 1400 wide body.
    p.indent = block.kind == HtmlBlock::Kind::ListItem ? kIndent * static_cast<float>(block.level) : 0.0f;
    p.width = area.x - p.indent;
    // Measured with the font size, width and wrapping that AddText uses later; if the two differ,
    // text runs into the next block. The 1e5 height leaves the layout unbounded downwards, and 6
    // is added as slack.
    if (!p.text.empty())
      p.textHeight = ui.LayoutString(p.text, static_cast<float>(p.size), {p.width, 1e5f},
                                     engine::TextAnchor::UpperLeft, true)
                         .height + 6.0f;
    // Links are stacked under the text: 44 of text and two links take 44 + 104 = 148.
    p.height = p.textHeight + kLinkHeight * static_cast<float>(block.links.size());
    placed.push_back(p);
  }

  // Made even when there are no blocks, so an empty document still shows "1 / 1".
  engine::GameObject* page = NewPage(body);
  float y = 0;
  for (size_t i = 0; i < placed.size(); ++i) {
    const Placed& p = placed[i];
    // A heading goes to the next page with the block it heads.
    float needed = p.height;
    // With y at 400 on a 620 high page, a heading of 60 before a block of 200 needs 60 + 18 + 200
    // = 278 and moves to a new page, although it would fit by itself.
    if (p.block->kind == HtmlBlock::Kind::Heading && i + 1 < placed.size()) needed += kBlockGap + placed[i + 1].height;
    // The y > 0 test keeps a block that is higher than a page from leaving an empty page before
    // it.
    if (y > 0 && y + std::min(needed, area.y) > area.y) {
      page = NewPage(body);
      y = 0;
    }
    if (!p.text.empty())
      AddText(*page, p.text, p.size, {p.indent, y}, p.width, p.textHeight,
              p.block->kind == HtmlBlock::Kind::Heading ? kHeadingColour : kTextColour);
    float linkY = y + p.textHeight;
    for (const HtmlLink& link : p.block->links) {
      AddLink(*page, link, {p.indent, linkY}, std::min(p.width, 900.0f), kLinkHeight - 8.0f);
      linkY += kLinkHeight;
    }
    y += p.height + kBlockGap;
  }
  // Done once the pages have all their children, as objects are created unregistered.
  for (auto& p : pages_) world().Register(p.root.Get());
  ShowPage(0);
}

void PolicyDialog::ShowPage(int index) {
  // Needed before the clamp, whose upper bound would be -1 with no pages; std::clamp requires the
  // bounds in order.
  if (pages_.empty()) return;
  page_ = std::clamp(index, 0, pageCount() - 1);
  // page_ counts from 0, the label from 1.
  for (int i = 0; i < pageCount(); ++i)
    if (pages_[static_cast<size_t>(i)].root) pages_[static_cast<size_t>(i)].root->SetActive(i == page_);
  if (engine::Transform* label = transform().Find("Panel/PageText"))
    SetText(&label->gameObject(), std::to_string(page_ + 1) + " / " + std::to_string(pageCount()));
  if (engine::Transform* prev = transform().Find("Panel/Previous")) prev->gameObject().SetActive(page_ > 0);
  if (engine::Transform* next = transform().Find("Panel/Next")) next->gameObject().SetActive(page_ + 1 < pageCount());
}

// Stepping past either end is harmless to the state, as ShowPage clamps the index.
void PolicyDialog::NextPage() { ShowPage(page_ + 1); }
void PolicyDialog::PreviousPage() { ShowPage(page_ - 1); }

void PolicyDialog::ClosePolicy() {
  // The listener is moved to a local so that it can be called after the dialog has been marked for
  // destruction, and a second call finds none and reports nothing.
  Listener listener = std::move(listener_);
  listener_ = nullptr;
  world().Destroy(&gameObject());
  if (listener) listener(0);
}

std::vector<HtmlLink> PolicyDialog::LinksShown() const {
  if (pages_.empty()) return {};
  return pages_[static_cast<size_t>(page_)].links;
}

// No fields are registered, but the three methods below are, under their own names; renaming one
// breaks whatever binds to it by name.
ENGINE_REGISTER_COMPONENT(PolicyDialog, [](engine::Fields<PolicyDialog>&) {});
ENGINE_REGISTER_METHOD(PolicyDialog, NextPage);
ENGINE_REGISTER_METHOD(PolicyDialog, PreviousPage);
ENGINE_REGISTER_METHOD(PolicyDialog, ClosePolicy);

}  // namespace platform
