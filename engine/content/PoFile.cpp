/*
 * Reads message catalogues line by line into a PoFile and supplies helpers for header fields and
 * quoted output. ReadPoFile loads a file and hands its text to ParsePo, which feeds Parser one
 * line at a time and then calls Finish. The parser tracks which part of the current entry is open;
 * a text may go on over following lines, so an entry is stored only when a later comment, keyword
 * or the end of input shows that it is complete. The first fault stops the parse.
 */
#include "engine/content/PoFile.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace {

// Also drops a trailing carriage return, so files with CRLF line ends parse like those with LF.
std::string_view TrimSpace(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Appends the contents of the quoted strings on one line ("..." "...") to
// `out`; false with the fault in `error`.
bool AppendQuoted(std::string_view s, std::string& out, std::string& error) {
  s = TrimSpace(s);
  if (s.empty() || s.front() != '"') {
    error = "expected a text in double quotes";
    return false;
  }
  // Each pass takes one quoted piece, so "a" "b" appends ab. A fault leaves the characters read
  // before it in `out`.
  while (!s.empty()) {
    if (s.front() != '"') {
      error = "text after the closing double quote (a double quote inside a text is written \\\")";
      return false;
    }
    size_t i = 1;
    for (;; ++i) {
      if (i >= s.size()) {
        error = "a text is not closed (missing \")";
        return false;
      }
      const char c = s[i];
      if (c == '"') break;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (++i == s.size()) {
        error = "a text ends with a lone backslash";
        return false;
      }
      switch (s[i]) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        default:
          error = std::string("unknown escape \\") + s[i] + " (use \\n, \\t, \\\" or \\\\)";
          return false;
      }
    }
    s = TrimSpace(s.substr(i + 1));
  }
  return true;
}

std::string TooLarge(const std::string& name) {
  return name + ": larger than " + std::to_string(kPoMaxBytes / (1024u * 1024u)) + " MB; the file is refused";
}

class Parser {
 public:
  Parser(const std::string& name, PoFile& out) : name_(name), out_(out) {}

  bool Line(std::string_view line, int number, std::string& error) {
    line_ = number;
    line = TrimSpace(line);
    if (line.empty()) return true;
    if (line.front() == '#') return Comment(line, error);
    if (line.front() == '"') return Continuation(line, error);
    return Keyword(line, error);
  }

  // Nothing follows the last entry to close it, so this must run after the final line; input that
  // ends before a msgstr is a fault.
  bool Finish(std::string& error) {
    if (target_ == Target::Id) return Fail("the entry that starts at line " + std::to_string(entry_.line) +
                                               " has a msgid but no msgstr", error);
    if (target_ == Target::Context) return Fail("msgctxt without msgid and msgstr", error);
    return Close(error);
  }

 private:
  // An entry moves from Context (optional) through Id to Text; None means that no entry is open.
  enum class Target { None, Context, Id, Text };

  bool Fail(const std::string& what, std::string& error) const {
    error = name_ + ": line " + std::to_string(line_) + ": " + what;
    return false;
  }

  bool Comment(std::string_view line, std::string& error) {
    // A comment after a msgstr belongs to the next entry, so the finished one is closed first.
    // `fuzzy_` then waits for Begin to pass it on.
    if (target_ == Target::Text && !Close(error)) return false;
    if (line.rfind("#,", 0) == 0 && line.find("fuzzy") != std::string_view::npos) fuzzy_ = true;
    return true;
  }

  bool Continuation(std::string_view line, std::string& error) {
    std::string* into = Into();
    if (!into) return Fail("a quoted text outside an entry (missing msgid or msgstr before it)", error);
    std::string fault;
    if (!AppendQuoted(line, *into, fault)) return Fail(fault, error);
    return true;
  }

  bool Keyword(std::string_view line, std::string& error) {
    const size_t space = line.find_first_of(" \t\"");
    const std::string_view word = line.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? std::string_view() : line.substr(space);
    if (word == "msgid_plural" || word.rfind("msgstr[", 0) == 0)
      return Fail("plural forms (" + std::string(word) + ") are not used by this game; write one msgstr", error);
    if (word == "msgctxt") {
      if (target_ == Target::Text && !Close(error)) return false;
      // A finished entry was closed just above, so a state other than None means an entry still
      // without its msgstr.
      if (target_ != Target::None) return Fail("msgctxt in the middle of an entry", error);
      Begin();
      target_ = Target::Context;
    } else if (word == "msgid") {
      if (target_ == Target::Text && !Close(error)) return false;
      if (target_ == Target::Id) return Fail("a second msgid before the msgstr of the entry", error);
      // After a msgctxt the entry is already open, and a new Begin would wipe its context and
      // first line number.
      if (target_ == Target::None) Begin();
      target_ = Target::Id;
    } else if (word == "msgstr") {
      if (target_ != Target::Id) return Fail("msgstr without a msgid before it", error);
      target_ = Target::Text;
    } else {
      return Fail("unknown keyword \"" + std::string(word) + "\" (expected msgctxt, msgid or msgstr)", error);
    }
    std::string fault;
    // Into() cannot be null here: each branch that reaches this point has left `target_` on a part
    // of the entry.
    if (!AppendQuoted(rest, *Into(), fault)) return Fail(fault, error);
    return true;
  }

  void Begin() {
    entry_ = PoEntry{};
    entry_.line = line_;
    entry_.fuzzy = fuzzy_;
    fuzzy_ = false;
  }

  std::string* Into() {
    switch (target_) {
      case Target::Context: return &entry_.context;
      case Target::Id: return &entry_.id;
      case Target::Text: return &entry_.text;
      case Target::None: return nullptr;
    }
    return nullptr;
  }

  bool Close(std::string& error) {
    if (target_ == Target::None) return true;
    target_ = Target::None;
    // Only an entry with neither id nor context is the header; one with a context and an empty id
    // is stored as an ordinary entry.
    if (entry_.id.empty() && entry_.context.empty()) {
      if (header_seen_) {
        // Fail reports `line_`, so it is moved back from the current line to where the repeated
        // header began.
        line_ = entry_.line;
        return Fail("a second header entry (msgid \"\")", error);
      }
      header_seen_ = true;
      out_.header = entry_.text;
      return true;
    }
    out_.entries.push_back(std::move(entry_));
    return true;
  }

  const std::string& name_;
  PoFile& out_;
  PoEntry entry_;
  Target target_ = Target::None;
  bool fuzzy_ = false;
  bool header_seen_ = false;
  int line_ = 0;
};

}  // namespace

bool ParsePo(std::string_view source, const std::string& name, PoFile& out, std::string& error) {
  out = PoFile{};
  if (source.size() > kPoMaxBytes) {
    error = TooLarge(name);
    return false;
  }
  // Without this, a UTF-8 byte order mark would become part of the first line's text and make that
  // line a fault.
  if (source.rfind("\xEF\xBB\xBF", 0) == 0) source.remove_prefix(3);
  Parser parser(name, out);
  int number = 0;
  while (!source.empty()) {
    const size_t end = source.find('\n');
    const std::string_view line = source.substr(0, end);
    source = end == std::string_view::npos ? std::string_view() : source.substr(end + 1);
    // Skipped lines still count, so that reported line numbers match the file.
    if (line.rfind("#~", 0) == 0) {  // obsolete entry kept by the tools
      ++number;
      continue;
    }
    if (!parser.Line(line, ++number, error)) return false;
  }
  return parser.Finish(error);
}

bool ReadPoFile(const std::string& path, PoFile& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read (missing or not readable)";
    return false;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size > static_cast<std::streamoff>(kPoMaxBytes)) {
    error = TooLarge(path);
    return false;
  }
  in.seekg(0, std::ios::beg);
  std::ostringstream text;
  text << in.rdbuf();
  return ParsePo(text.str(), path, out, error);
}

std::string PoHeaderField(std::string_view header, std::string_view field) {
  while (!header.empty()) {
    const size_t end = header.find('\n');
    std::string_view line = header.substr(0, end);
    header = end == std::string_view::npos ? std::string_view() : header.substr(end + 1);
    // The colon must follow the name directly, so "Language" does not match a "Language-Team: x"
    // line. The first matching line wins.
    if (line.size() > field.size() && line.substr(0, field.size()) == field && line[field.size()] == ':')
      return std::string(TrimSpace(line.substr(field.size() + 1)));
  }
  return {};
}

std::string PoQuote(std::string_view text) {
  auto quoteLine = [](std::string_view piece) {
    std::string out = "\"";
    for (const char c : piece) {
      switch (c) {
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default: out += c;
      }
    }
    return out + "\"";
  };
  const size_t firstBreak = text.find('\n');
  // A single line, with or without a final break, stays on one line. Two lines a and b instead
  // give an empty "" followed by "a\n" and "b" on lines of their own.
  if (firstBreak == std::string_view::npos || firstBreak + 1 == text.size()) return quoteLine(text);
  std::string out = "\"\"";
  while (!text.empty()) {
    const size_t end = text.find('\n');
    // The break stays with the line it ends, so joining the pieces gives the text back.
    const size_t take = end == std::string_view::npos ? text.size() : end + 1;
    out += "\n" + quoteLine(text.substr(0, take));
    text.remove_prefix(take);
  }
  return out;
}

}  // namespace engine
