// The bounded JSON reader: over-deep containers are never built, the whole
// document or only the offending top-level members are refused, and the size
// bound holds before any parsing.
#include "engine/core/BoundedJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Nested(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

TEST(BoundedJson, DeepDocumentIsRefusedWithTheSourceNamed) {
  nlohmann::json doc;
  std::string error;
  EXPECT_FALSE(engine::ParseBoundedJson(Nested(100000), "deep.json", doc, error));
  EXPECT_EQ(error, "deep.json: nested more than 200 levels deep; flatten the file");
  EXPECT_TRUE(engine::ParseBoundedJson(Nested(200), "ok.json", doc, error)) << error;
  EXPECT_FALSE(engine::ParseBoundedJson(Nested(201), "one.json", doc, error));
}

TEST(BoundedJson, OnlyTheDeepMembersAreDroppedWhenAsked) {
  std::string text = R"({"a": 1, "deep": )" + Nested(100000) + R"(, "b": {"c": [true]}, "also": {"x": )" +
                     Nested(300) + R"(}, "z": "end"})";
  nlohmann::ordered_json doc;
  std::string error;
  std::vector<std::string> dropped;
  engine::JsonReadLimits limits;
  limits.dropDeepMembers = true;
  ASSERT_TRUE(engine::ParseBoundedJson(text, "save.json", doc, error, limits, &dropped)) << error;
  EXPECT_EQ(dropped, (std::vector<std::string>{"deep", "also"}));
  EXPECT_EQ(doc.dump(), R"({"a":1,"b":{"c":[true]},"z":"end"})");
}

// A repeated key keeps its first place and takes the last value, in small
// objects and in wide ones (looked up through an index), as the library's own
// parser does; the documents read the same as the library's.
TEST(BoundedJson, RepeatedKeysTakeTheLastValueInTheFirstPlace) {
  for (int width : {3, 15, 16, 17, 100, 1000}) {
    std::string text = "{";
    for (int i = 0; i < width; ++i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    text += "\"k1\": \"again\", \"k0\": [1, 2, 3], \"last\": {\"a\": 1, \"a\": 2}}";
    nlohmann::ordered_json ordered;
    nlohmann::json plain;
    std::string error;
    ASSERT_TRUE(engine::ParseBoundedJson(text, "wide.json", ordered, error)) << error;
    ASSERT_TRUE(engine::ParseBoundedJson(text, "wide.json", plain, error)) << error;
    SCOPED_TRACE(width);
    EXPECT_EQ(ordered.size(), static_cast<size_t>(width) + 1);
    EXPECT_EQ(ordered.begin().key(), "k0");
    EXPECT_EQ(ordered["k0"], nlohmann::ordered_json::parse("[1, 2, 3]"));
    EXPECT_EQ(ordered["k1"], "again");
    EXPECT_EQ(ordered["last"].dump(), R"({"a":2})");
    EXPECT_EQ(ordered.dump(), nlohmann::ordered_json::parse(text).dump());
    EXPECT_EQ(plain, nlohmann::json::parse(text));
  }
}

TEST(BoundedJson, SyntaxAndSizeFaultsNameTheSource) {
  nlohmann::json doc;
  std::string error;
  EXPECT_FALSE(engine::ParseBoundedJson("{\n  \"a\": ]\n}", "level.json", doc, error));
  EXPECT_EQ(error.rfind("level.json: line 2, column 8: not valid JSON", 0), 0u) << error;
  engine::JsonReadLimits limits;
  limits.maxBytes = 1024;
  EXPECT_FALSE(engine::ParseBoundedJson(std::string(2000, ' ') + "{}", "big.json", doc, error, limits));
  EXPECT_EQ(error, "big.json: larger than 1 KB; the file is refused");
}

}  // namespace
