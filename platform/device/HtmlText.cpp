/*
 * Turns HTML into a title and a flat list of text blocks that plain text widgets can draw.
 * ParseHtmlText has gumbo build a tree, and Walker goes through it depth first, adding text to the
 * one open block in current_ until a block-level tag calls Close, which trims the block, stores it
 * and starts a fresh one. Title text is gathered apart in titleText_ and handed over at the next
 * Close. Finish has to come after the walk, so that text still open at the end is not lost.
 */
#include "platform/device/HtmlText.h"

#include <gumbo.h>

#include <cctype>

namespace platform {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Builds blocks while walking the tree: text goes into the open block, a
// block element closes the open block before and after itself.
class Walker {
 public:
  explicit Walker(HtmlText& out) : out_(out) {}

  void Node(const GumboNode& node) {
    if (node.type == GUMBO_NODE_TEXT || node.type == GUMBO_NODE_CDATA) {
      AddText(node.v.text.text);
    } else if (node.type == GUMBO_NODE_WHITESPACE) {
      AddText(" ");
    } else if (node.type == GUMBO_NODE_ELEMENT || node.type == GUMBO_NODE_TEMPLATE) {
      Element(node);
    } else if (node.type == GUMBO_NODE_DOCUMENT) {
      Children(node.v.document.children);
    }
  }

  void Finish() { Close(); }

 private:
  void Children(const GumboVector& children) {
    for (unsigned i = 0; i < children.length; ++i) Node(*static_cast<const GumboNode*>(children.data[i]));
  }

  static const char* Attribute(const GumboNode& node, const char* name) {
    const GumboAttribute* a = gumbo_get_attribute(&node.v.element.attributes, name);
    return a ? a->value : nullptr;
  }

  void Element(const GumboNode& node) {
    const GumboTag tag = node.v.element.tag;
    switch (tag) {
      case GUMBO_TAG_SCRIPT: case GUMBO_TAG_STYLE: case GUMBO_TAG_NOSCRIPT: case GUMBO_TAG_TEMPLATE:
        return;
      case GUMBO_TAG_TITLE:
        title_ = true;
        Children(node.v.element.children);
        title_ = false;
        return;
      case GUMBO_TAG_BR:
        AddBreak();
        return;
      case GUMBO_TAG_H1: case GUMBO_TAG_H2: case GUMBO_TAG_H3:
      case GUMBO_TAG_H4: case GUMBO_TAG_H5: case GUMBO_TAG_H6:
        // The heading tags are consecutive in gumbo's enum, so H3 gives 1 + 2 = level 3.
        Block(node, HtmlBlock::Kind::Heading, 1 + static_cast<int>(tag - GUMBO_TAG_H1));
        return;
      case GUMBO_TAG_UL: case GUMBO_TAG_OL: {
        Close();
        ++listDepth_;
        const bool ordered = tag == GUMBO_TAG_OL;
        // The outer list's count is put aside: if its next item is 3, the inner list counts from 1
        // or shows bullets, and the outer one then goes on with 3.
        const int saved = itemNumber_;
        itemNumber_ = ordered ? 1 : 0;
        Children(node.v.element.children);
        itemNumber_ = saved;
        --listDepth_;
        Close();
        return;
      }
      case GUMBO_TAG_LI:
        Close();
        current_.kind = HtmlBlock::Kind::ListItem;
        // An item outside a list counts as level 1; itemNumber_ is 0 there, so it gets a bullet.
        current_.level = listDepth_ > 0 ? listDepth_ : 1;
        current_.text = itemNumber_ > 0 ? std::to_string(itemNumber_++) + ". " : "\u2022 ";
        Children(node.v.element.children);
        Close();
        return;
      case GUMBO_TAG_A: {
        const char* href = Attribute(node, "href");
        // The link's words are what its children add from here on: with "See " open, start is 4
        // and "terms" is cut out. A line break or a block inside the link can leave the text
        // shorter than start, hence the std::min below, as substr throws past the end.
        const size_t start = current_.text.size();
        Children(node.v.element.children);
        if (href && *href) {
          std::string text = Trimmed(current_.text.substr(std::min(start, current_.text.size())));
          // A link around an image has no words, so its address stands in for them.
          if (text.empty()) text = href;
          current_.links.push_back({text, href});
        }
        return;
      }
      case GUMBO_TAG_P: case GUMBO_TAG_DIV: case GUMBO_TAG_BLOCKQUOTE: case GUMBO_TAG_SECTION:
      case GUMBO_TAG_ARTICLE: case GUMBO_TAG_HEADER: case GUMBO_TAG_FOOTER: case GUMBO_TAG_MAIN:
      case GUMBO_TAG_TABLE: case GUMBO_TAG_TR: case GUMBO_TAG_DT: case GUMBO_TAG_DD: case GUMBO_TAG_PRE:
      case GUMBO_TAG_ADDRESS: case GUMBO_TAG_FIGCAPTION: case GUMBO_TAG_HR: case GUMBO_TAG_BODY:
      case GUMBO_TAG_HTML: case GUMBO_TAG_NAV:
        Close();
        Children(node.v.element.children);
        Close();
        return;
      case GUMBO_TAG_TD: case GUMBO_TAG_TH:
        Children(node.v.element.children);
        // A row is one block, so this space keeps the words of neighbouring cells apart; Close
        // trims the last one.
        AddText(" ");
        return;
      default:
        Children(node.v.element.children);
        return;
    }
  }

  void Block(const GumboNode& node, HtmlBlock::Kind kind, int level) {
    Close();
    current_.kind = kind;
    current_.level = level;
    Children(node.v.element.children);
    Close();
  }

  void AddText(std::string_view text) {
    std::string& target = title_ ? titleText_ : current_.text;
    for (char c : text) {
      if (IsSpace(c)) {
        // A run of white space becomes one space, and none is added at the start or after a break.
        // Line ends in the source become spaces too, so a '\n' in the target comes from AddBreak
        // alone.
        if (!target.empty() && target.back() != ' ' && target.back() != '\n') target += ' ';
      } else {
        target += c;
      }
    }
  }

  void AddBreak() {
    if (title_) return;
    while (!current_.text.empty() && current_.text.back() == ' ') current_.text.pop_back();
    current_.text += '\n';
  }

  static std::string Trimmed(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && IsSpace(s[a])) ++a;
    while (b > a && IsSpace(s[b - 1])) --b;
    return s.substr(a, b - a);
  }

  // Ends the open block: kept when it has text or links.
  void Close() {
    // Settled before the heading test below, so a title element read earlier wins over the first
    // heading.
    if (!titleText_.empty() && out_.title.empty()) out_.title = Trimmed(titleText_);
    titleText_.clear();
    current_.text = Trimmed(current_.text);
    if (!current_.text.empty() || !current_.links.empty()) {
      if (out_.title.empty() && current_.kind == HtmlBlock::Kind::Heading) out_.title = current_.text;
      out_.blocks.push_back(std::move(current_));
    }
    // Resets kind and level too, so text after a heading or list item opens a plain paragraph.
    current_ = HtmlBlock{};
  }

  HtmlText& out_;
  HtmlBlock current_;
  std::string titleText_;
  bool title_ = false;
  int listDepth_ = 0;
  // Next number in an ordered list; 0 means the items get bullets.
  int itemNumber_ = 0;
};

}  // namespace

HtmlText ParseHtmlText(std::string_view html) {
  HtmlText out;
  GumboOutput* parsed = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
  if (!parsed) return out;
  Walker walker(out);
  walker.Node(*parsed->document);
  walker.Finish();
  // The node text belongs to gumbo, but the blocks hold their own copies, so the tree can go now.
  gumbo_destroy_output(&kGumboDefaultOptions, parsed);
  return out;
}

}  // namespace platform
