#pragma once
// The one way JSON that comes from outside the program (saves, preferences,
// settings, content, routes, ad configuration) is parsed: the text's size and
// its nesting are bounded, so a damaged or hostile file can neither exhaust the
// stack (the JSON library copies, compares and prints values recursively) nor
// the memory. Errors name the source.
//
// Nested containers are never built past the bound: the document is built
// from the parser's events, skipping over-deep containers as they start, and
// the library's parser keeps its own state in vectors rather than on the call
// stack, so even a file a million levels deep is read in one flat pass.
//
// Two ways to treat an over-deep value:
//  - the whole document is refused (content, routes, configuration), or
//  - with `dropDeepMembers`, only the top-level members of a root object that
//    reach too deep are left out and named in `dropped`; the others are kept
//    (saves, preferences, settings: one bad member must not lose the rest).

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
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

// Builds the document from the parser's events (the parser keeps its own
// state in vectors, not on the call stack). Containers nested deeper than the
// bound are skipped whole as they start, remembering the root member they sit
// in. Members are appended (a short scan, or a hash set once an object is
// wide, finds the rare repeated key), so a wide object costs no more than a
// long array, also for ordered documents whose lookup is linear.
template <class BasicJson>
class Builder {
 public:
  using number_integer_t = typename BasicJson::number_integer_t;
  using number_unsigned_t = typename BasicJson::number_unsigned_t;
  using number_float_t = typename BasicJson::number_float_t;
  using string_t = typename BasicJson::string_t;
  using binary_t = typename BasicJson::binary_t;
  using object_t = typename BasicJson::object_t;

  // `rootRoom`: members to make room for in a root object at its first one
  // (a guess from the text's size; a save holds hundreds of members).
  Builder(BasicJson& root, int maxDepth, std::size_t rootRoom = 0)
      : root_(root), maxDepth_(maxDepth), rootRoom_(rootRoom) {}

  bool null() { return Add(BasicJson(nullptr)); }
  bool boolean(bool v) { return Add(BasicJson(v)); }
  bool number_integer(number_integer_t v) { return Add(BasicJson(v)); }
  bool number_unsigned(number_unsigned_t v) { return Add(BasicJson(v)); }
  bool number_float(number_float_t v, const string_t&) { return Add(BasicJson(v)); }
  // Copied, not moved: the parser reuses the buffer, which then keeps its room for the next text.
  bool string(string_t& v) { return Add(BasicJson(v)); }
  bool binary(binary_t& v) { return Add(BasicJson::binary(std::move(v))); }
  bool start_object(std::size_t) { return Open(BasicJson::value_t::object); }
  bool start_array(std::size_t) { return Open(BasicJson::value_t::array); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(string_t& k) {
    if (skipFrom_ == 0) {
      if (depth_ == 1) memberKey_ = k;
      key_ = std::move(k);
    }
    return true;
  }
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& e) {
    throw e;
  }

  bool rootIsObject() const { return rootIsObject_; }
  bool tooDeep() const { return tooDeep_; }
  const std::vector<std::string>& deepMembers() const { return deepMembers_; }

 private:
  // Objects of an ordered document with more members than this find a repeated
  // key in a hash set; smaller ones (nearly all) look through their members.
  static constexpr std::size_t kScanMembers = 16;
  // Room made at a container's first element: most are short, and growing one
  // element at a time would allocate three times for three elements.
  static constexpr std::size_t kFirstRoom = 4;

  // The members of a wide ordered object by key hash: open addressing over
  // member positions (+1; 0 is free), so no key is copied or allocated.
  struct KeyIndex {
    std::vector<std::uint32_t> slots;
    std::size_t used = 0;
  };

  struct Open_ {
    BasicJson* value;
    std::unique_ptr<KeyIndex> keys;  // a wide ordered object's index, made when it grows
  };

  bool Open(typename BasicJson::value_t type) {
    ++depth_;
    if (skipFrom_ != 0) return true;
    if (depth_ == 1) rootIsObject_ = type == BasicJson::value_t::object;
    if (depth_ > maxDepth_) {
      skipFrom_ = depth_;
      tooDeep_ = true;
      if (rootIsObject_ && depth_ > 1 && seenDeep_.insert(memberKey_).second) deepMembers_.push_back(memberKey_);
      return true;
    }
    BasicJson* slot = Place(BasicJson(type));
    stack_.push_back({slot, nullptr});
    return true;
  }

  bool Close() {
    if (skipFrom_ != 0) {
      if (depth_ == skipFrom_) skipFrom_ = 0;
    } else {
      stack_.pop_back();
    }
    --depth_;
    return true;
  }

  bool Add(BasicJson&& v) {
    if (skipFrom_ == 0) Place(std::move(v));
    return true;
  }

  // Puts `v` where the parser is: the root, the end of the open array, or the open object's current key.
  BasicJson* Place(BasicJson&& v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Open_& top = stack_.back();
    if (top.value->is_array()) {
      auto* array = top.value->template get_ptr<typename BasicJson::array_t*>();
      if (array->empty()) array->reserve(kFirstRoom);
      array->push_back(std::move(v));
      return &array->back();
    }
    auto* object = top.value->template get_ptr<object_t*>();
    if constexpr (requires { object->emplace_back(std::move(key_), std::move(v)); }) {
      // An ordered object: appended, not looked up, unless the key is there already.
      if (BasicJson* repeated = FindInOrdered(top, *object)) {
        *repeated = std::move(v);  // a repeated key: the last value wins, in the first place
        return repeated;
      }
      if (object->empty()) object->reserve(stack_.size() == 1 ? std::max(rootRoom_, kFirstRoom) : kFirstRoom);
      object->emplace_back(std::move(key_), std::move(v));
      return &object->back().second;
    } else {
      auto [it, added] = object->emplace(std::move(key_), BasicJson());
      it->second = std::move(v);  // a repeated key: the last value wins
      return &it->second;
    }
  }

  // The value under key_ in an ordered object, or null. A wide object keeps an
  // index; the new member (appended next by the caller) is entered in it.
  template <class Object>
  BasicJson* FindInOrdered(Open_& top, Object& object) {
    if (object.size() < kScanMembers) {
      for (auto& member : object)
        if (member.first == key_) return &member.second;
      return nullptr;
    }
    if (!top.keys) {
      top.keys = std::make_unique<KeyIndex>();
      Rehash(*top.keys, object, 4 * kScanMembers);
    }
    KeyIndex& index = *top.keys;
    if (2 * (index.used + 1) > index.slots.size()) Rehash(index, object, 2 * index.slots.size());
    const std::size_t mask = index.slots.size() - 1;
    for (std::size_t i = std::hash<string_t>{}(key_) & mask;; i = (i + 1) & mask) {
      const std::uint32_t at = index.slots[i];
      if (at == 0) {
        index.slots[i] = static_cast<std::uint32_t>(object.size() + 1);  // where the caller appends it
        ++index.used;
        return nullptr;
      }
      auto member = object.begin() + static_cast<std::ptrdiff_t>(at - 1);
      if (member->first == key_) return &member->second;
    }
  }

  template <class Object>
  static void Rehash(KeyIndex& index, const Object& object, std::size_t size) {
    index.slots.assign(size, 0);
    index.used = 0;
    const std::size_t mask = size - 1;
    std::uint32_t position = 0;
    for (const auto& member : object) {
      std::size_t i = std::hash<string_t>{}(member.first) & mask;
      while (index.slots[i] != 0) i = (i + 1) & mask;
      index.slots[i] = ++position;
      ++index.used;
    }
  }

  BasicJson& root_;
  int maxDepth_;
  std::size_t rootRoom_;
  int depth_ = 0;
  int skipFrom_ = 0;  // depth of the container being skipped, 0 when none
  bool rootIsObject_ = false;
  bool tooDeep_ = false;
  string_t key_;
  std::string memberKey_;
  std::set<std::string> seenDeep_;
  std::vector<std::string> deepMembers_;
  std::vector<Open_> stack_;
};

// Gives back the room guessed for a root object that turned out to have few members.
template <class BasicJson>
void ShrinkRoot(BasicJson& root) {
  auto* object = root.template get_ptr<typename BasicJson::object_t*>();
  if constexpr (requires { object->shrink_to_fit(); }) {
    if (object && object->capacity() > 2 * object->size() + 16) object->shrink_to_fit();
  }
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
  out = BasicJson();
  if (text.size() > limits.maxBytes) {
    error = std::string(source) + ": larger than " + bounded_json_detail::SizeText(limits.maxBytes) +
            "; the file is refused";
    return false;
  }
  // Room for a member per 64 bytes of text, at most 4096, in a root object.
  bounded_json_detail::Builder<BasicJson> builder(out, limits.maxDepth, std::min<std::size_t>(text.size() / 64, 4096));
  try {
    BasicJson::sax_parse(text.begin(), text.end(), &builder);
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
  bounded_json_detail::ShrinkRoot(out);
  if (!builder.tooDeep()) return true;
  if (!limits.dropDeepMembers || !builder.rootIsObject() || !out.is_object()) {
    error = JsonTooDeepMessage(source, limits.maxDepth);
    out = BasicJson();
    return false;
  }
  for (const auto& key : builder.deepMembers()) out.erase(key);
  if (dropped) dropped->insert(dropped->end(), builder.deepMembers().begin(), builder.deepMembers().end());
  return true;
}

}  // namespace engine
