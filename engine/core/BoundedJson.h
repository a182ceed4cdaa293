#pragma once
// The one way JSON that comes from outside the program (saves, preferences,
// settings, content, routes, ad configuration) is parsed: the text's size and
// its nesting are bounded, so a damaged or hostile file can neither exhaust the
// stack (the JSON library copies, compares and prints values recursively) nor
// the memory. Errors name the source.
//
// Nested containers are never built past the bound: the parser's callback
// refuses them as they start, and the library's parser keeps its own state in
// vectors rather than on the call stack, so even a file a million levels deep
// is read in one flat pass.
//
// Two ways to treat an over-deep value:
//  - the whole document is refused (content, routes, configuration), or
//  - with `dropDeepMembers`, only the top-level members of a root object that
//    reach too deep are left out and named in `dropped`; the others are kept
//    (saves, preferences, settings: one bad member must not lose the rest).

#include <nlohmann/json.hpp>

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

inline constexpr int kJsonMaxDepth = 200;
inline constexpr std::size_t kJsonMaxBytes = 64u * 1024u * 1024u;

struct JsonReadLimits {
  int maxDepth = kJsonMaxDepth;          // containers nested deeper than this are refused
  std::size_t maxBytes = kJsonMaxBytes;  // longer texts are refused unread
  bool dropDeepMembers = false;          // see above
};

namespace bounded_json_detail {

// Line and column (both from 1) of a byte offset.
inline std::pair<int, int> LineColumn(std::string_view text, std::size_t offset) {
  int line = 1, column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

inline std::string SizeText(std::size_t bytes) {
  if (bytes >= 1024u * 1024u && bytes % (1024u * 1024u) == 0) return std::to_string(bytes / (1024u * 1024u)) + " MB";
  if (bytes >= 1024u && bytes % 1024u == 0) return std::to_string(bytes / 1024u) + " KB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace bounded_json_detail

inline std::string JsonTooDeepMessage(std::string_view source, int maxDepth) {
  return std::string(source) + ": nested more than " + std::to_string(maxDepth) + " levels deep; flatten the file";
}

// Parses `text` into `out`. False with `error` set ("<source>: ...") when the
// text is too long, is not valid JSON, or (unless dropDeepMembers applies)
// nests too deeply. With dropDeepMembers and a root object, the names of the
// members left out go to `dropped` (when given) and parsing succeeds.
template <class BasicJson>
bool ParseBoundedJson(std::string_view text, std::string_view source, BasicJson& out, std::string& error,
                      const JsonReadLimits& limits = {}, std::vector<std::string>* dropped = nullptr) {
  using Event = typename BasicJson::parse_event_t;
  out = BasicJson();
  if (text.size() > limits.maxBytes) {
    error = std::string(source) + ": larger than " + bounded_json_detail::SizeText(limits.maxBytes) +
            "; the file is refused";
    return false;
  }
  bool rootIsObject = false;
  bool tooDeep = false;
  std::string memberKey;           // the root object's member being read
  std::set<std::string> deepKeys;  // root members holding an over-deep container
  std::vector<std::string> order;  // the same, in file order
  auto callback = [&](int depth, Event event, BasicJson& parsed) -> bool {
    if (event == Event::key && depth == 1) {
      memberKey = parsed.template get<std::string>();
    } else if (event == Event::object_start || event == Event::array_start) {
      if (depth == 0) rootIsObject = event == Event::object_start;
      if (depth >= limits.maxDepth) {
        tooDeep = true;
        if (rootIsObject && depth >= 1 && deepKeys.insert(memberKey).second) order.push_back(memberKey);
        return false;  // nothing inside is built
      }
    }
    return true;
  };
  try {
    out = BasicJson::parse(text.begin(), text.end(), callback, /*allow_exceptions=*/true);
  } catch (const typename BasicJson::parse_error& e) {
    auto [line, column] = bounded_json_detail::LineColumn(text, e.byte > 0 ? e.byte - 1 : 0);
    std::string what = e.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." -> the reason only.
    if (auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
    error = std::string(source) + ": line " + std::to_string(line) + ", column " + std::to_string(column) +
            ": not valid JSON (" + what + ")";
    out = BasicJson();
    return false;
  } catch (const typename BasicJson::exception& e) {
    error = std::string(source) + ": not valid JSON (" + e.what() + ")";
    out = BasicJson();
    return false;
  }
  if (!tooDeep) return true;
  if (!limits.dropDeepMembers || !rootIsObject || !out.is_object()) {
    error = JsonTooDeepMessage(source, limits.maxDepth);
    out = BasicJson();
    return false;
  }
  for (const auto& key : order) out.erase(key);
  if (dropped) dropped->insert(dropped->end(), order.begin(), order.end());
  return true;
}

}  // namespace engine
