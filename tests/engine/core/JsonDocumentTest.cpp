// The general JSON reader: values keep their types and document order, a
// fault names the source, line and column, and a missing file says so.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/JsonDocument.h"

namespace {

using engine::JsonValue;

TEST(JsonDocument, ReadsEveryTypeAndKeepsMemberOrder) {
  JsonValue v;
  std::string error;
  ASSERT_TRUE(engine::ParseJson(R"({"z": 1.5, "a": [true, null, "s"], "m": {}})", "t", v, error)) << error;
  ASSERT_TRUE(v.isObject());
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v.members()[0].first, "z");  // not sorted
  EXPECT_DOUBLE_EQ(v.Find("z")->AsNumber(), 1.5);
  const JsonValue& a = *v.Find("a");
  ASSERT_EQ(a.size(), 3u);
  EXPECT_TRUE(a.elements()[0].AsBool());
  EXPECT_TRUE(a.elements()[1].isNull());
  EXPECT_EQ(a.elements()[2].AsString(), "s");
  EXPECT_EQ(v.Find("nope"), nullptr);
  EXPECT_EQ(a.Find("z"), nullptr);  // not an object
  EXPECT_EQ(a.elements()[2].AsNumber(7), 7);  // another type gives the fallback
  EXPECT_EQ(v.Dump(), R"({"z":1.5,"a":[true,null,"s"],"m":{}})");
}

TEST(JsonDocument, AFaultNamesTheSourceLineAndColumn) {
  JsonValue v;
  std::string error;
  EXPECT_FALSE(engine::ParseJson("{\n  \"a\": ]\n}", "level.json", v, error));
  EXPECT_EQ(error.rfind("level.json: line 2, column 8: ", 0), 0u) << error;
}

TEST(JsonDocument, AMissingFileSaysItCannotBeRead) {
  JsonValue v;
  std::string error;
  EXPECT_FALSE(engine::ReadJsonFile("/nonexistent/ridora.json", v, error));
  EXPECT_NE(error.find("/nonexistent/ridora.json: cannot be read"), std::string::npos) << error;
}

TEST(JsonDocument, QuotedTextEscapesWhatJsonNeedsAndSurvivesBadBytes) {
  EXPECT_EQ(JsonValue::Quote("say \"hi\"\\\n"), R"("say \"hi\"\\\n")");
  // A name that is not UTF-8 still gives a line (with a replacement character).
  EXPECT_EQ(JsonValue::Quote("a\xff"), "\"a\xef\xbf\xbd\"");
}

}  // namespace
