#pragma once
// The readable text of an HTML page, for showing it with interface text
// widgets: its title and a list of blocks (headings, paragraphs, list items),
// each with the links written inside it. Parsed with gumbo, so broken markup
// reads as a browser would read it. Scripts, styles and comments are dropped;
// white space is collapsed as in a browser; <br> breaks a line.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct HtmlLink {
  std::string text;
  std::string href;
};

struct HtmlBlock {
  enum class Kind { Heading, Paragraph, ListItem };
  Kind kind = Kind::Paragraph;
  int level = 0;  // heading 1..6; list nesting depth (1 = top level)
  std::string text;
  std::vector<HtmlLink> links;
};

struct HtmlText {
  std::string title;  // <title>, else the first heading, else empty
  std::vector<HtmlBlock> blocks;
};

HtmlText ParseHtmlText(std::string_view html);

}  // namespace platform
