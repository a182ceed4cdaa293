#pragma once
// Reader of gettext message catalogues (.po / .pot), the files translators edit
// with Poedit, Lokalize, Weblate or a plain text editor.
//
// Each entry is read with its context (msgctxt), its source text (msgid) and
// its translation (msgstr); "#, fuzzy" marks a translation that still needs
// work. Comments are skipped, obsolete entries ("#~") too. Plural forms are not
// supported and are reported as errors. The reader works line by line with no
// recursion, and refuses files larger than kPoMaxBytes unread.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr std::size_t kPoMaxBytes = 8u * 1024u * 1024u;

struct PoEntry {
  std::string context;  // msgctxt; empty when the entry has none
  std::string id;       // msgid: the source text
  std::string text;     // msgstr: the translation; empty means not translated
  bool fuzzy = false;   // "#, fuzzy": the translation is not to be used yet
  int line = 0;         // line of the entry's first keyword
};

struct PoFile {
  std::string header;  // the msgstr of the entry with an empty msgid and no context
  std::vector<PoEntry> entries;  // every other entry, in file order
};

// Parses `source`; false with "<name>: line L: <fault>" in `error` when it is
// not a valid catalogue.
bool ParsePo(std::string_view source, const std::string& name, PoFile& out, std::string& error);

// Reads and parses the file at `path` (errors start with the path).
bool ReadPoFile(const std::string& path, PoFile& out, std::string& error);

// The value of one "Name: value" line of a header ("Language", "Content-Type"...);
// empty when the header has no such line.
std::string PoHeaderField(std::string_view header, std::string_view field);

// `text` as a PO string: quoted and escaped, one quoted line per line of the
// text after a leading "" when it holds line breaks (the way gettext writes them).
std::string PoQuote(std::string_view text);

}  // namespace engine
