// UTF-8 decoding, glyph atlas and text layout (shared with the interface).
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/text/GlyphAtlas.h"
#include "engine/render/text/TextLayout.h"
#include "engine/render/text/Utf8.h"

using namespace engine::text;

namespace {

TEST(Utf8Test, DecodesAllScriptsAndReplacesMalformedBytes) {
  EXPECT_EQ(DecodeUtf8("Aж日😀"), std::u32string({U'A', U'ж', U'日', U'😀'}));
  struct Case { std::string in; std::u32string out; };
  const Case cases[] = {
      {"\xff", U"\uFFFD"},                  // never valid
      {"a\xe6\x97", U"a\uFFFD\uFFFD"},      // cut short at the end
      {"\xc3(", U"\uFFFD("},                // continuation missing
      {"\xc0\xaf", U"\uFFFD\uFFFD"},        // overlong
      {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
      {"", U""},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.in), c.out) << c.in;
}

class AtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!atlas_.loaded()) FAIL() << atlas_.error();
  }
  GlyphAtlas atlas_{32, 512};
};

TEST_F(AtlasTest, FindsLatinCyrillicTurkishAndJapaneseGlyphs) {
  for (char32_t c : {U'A', U'ж', U'ş', U'İ', U'日', U'ん'}) {
    const Glyph& g = atlas_.Get(c);
    EXPECT_TRUE(g.present) << static_cast<unsigned>(c);
    EXPECT_GT(g.width, 0);
    EXPECT_GT(g.advance, 0);
  }
  EXPECT_GT(atlas_.Get(U'日').face, 0) << "Japanese comes from the fallback face";
  EXPECT_FALSE(atlas_.Get(U'\U000F0000').present);  // private use: nobody has it
  unsigned v = atlas_.version();
  atlas_.Get(U'A');
  EXPECT_EQ(atlas_.version(), v) << "a known glyph changes nothing";
}

TEST_F(AtlasTest, ANewGlyphChangesOnlyItsOwnRows) {
  atlas_.Get(U'A');
  const unsigned before = atlas_.version();
  EXPECT_TRUE(atlas_.RowsChangedSince(before).empty());
  const Glyph& b = atlas_.Get(U'B');
  const Glyph& j = atlas_.Get(U'日');
  const GlyphAtlas::Rows rows = atlas_.RowsChangedSince(before);
  EXPECT_LE(rows.first, std::min(b.y, j.y));
  EXPECT_GE(rows.end, std::max(b.y + b.height, j.y + j.height));
  EXPECT_LT(rows.end - rows.first, atlas_.size() / 4) << "two glyphs are a few rows, not the atlas";
  // A texture that has seen nothing yet, or a version the atlas never had, takes every
  // row that holds a glyph (and no more: the rest of the atlas is empty).
  EXPECT_GE(atlas_.rowsInUse(), std::max(b.y + b.height, j.y + j.height));
  EXPECT_LT(atlas_.rowsInUse(), atlas_.size() / 4);
  for (unsigned v : {0u, atlas_.version() + 1}) {
    const GlyphAtlas::Rows all = atlas_.RowsChangedSince(v);
    EXPECT_EQ(all.first, 0);
    EXPECT_EQ(all.end, atlas_.rowsInUse());
  }
  // More new glyphs than changes are kept (and no clearing: they all fit): a texture
  // that missed them all takes every row.
  GlyphAtlas busy(16, 2048);
  const unsigned start = busy.version();
  for (char32_t c = U'\u3041'; c < U'\u3041' + 80; ++c) busy.Get(c);
  for (char32_t c = U'\u4e00'; c < U'\u4e00' + 200; ++c) busy.Get(c);
  EXPECT_EQ(busy.resets(), 0u);
  EXPECT_EQ(busy.RowsChangedSince(start).first, 0);
  EXPECT_EQ(busy.RowsChangedSince(start).end, busy.rowsInUse());
}

TEST_F(AtlasTest, FullAtlasIsClearedAndLayoutStillRefersToIt) {
  GlyphAtlas small(48, 128);  // room for a handful of glyphs only
  std::u32string many;
  for (char32_t c = U'A'; c <= U'Z'; ++c) many.push_back(c);
  const unsigned beforeLast = small.version();
  TextLayout l = LayoutText(small, many);
  EXPECT_GT(small.resets(), 0u);
  // Clearing wiped the old glyphs: nothing is left below the rows in use, and a
  // texture that missed it is told to take the rows the old glyphs were in.
  const int used = small.rowsInUse();
  const uint8_t* px = small.pixels();
  const size_t size = static_cast<size_t>(small.size());
  EXPECT_TRUE(std::all_of(px + static_cast<size_t>(used) * size, px + size * size, [](uint8_t p) { return p == 0; }));
  EXPECT_EQ(small.RowsChangedSince(beforeLast).first, 0);
  // Whatever was laid out last lies inside the atlas and matches its glyph.
  for (const PlacedGlyph& g : l.glyphs) {
    EXPECT_GE(g.u0, 0.0f);
    EXPECT_LE(g.u1, 1.0f);
    EXPECT_LE(g.v1, 1.0f);
  }
}

TEST_F(AtlasTest, LayoutBreaksLinesWrapsAtSpacesAndAligns) {
  TextLayout one = LayoutText(atlas_, U"ab cd");
  EXPECT_EQ(one.lines, 1);
  EXPECT_EQ(one.glyphs.size(), 4u);  // the space has no pixels

  TextLayout two = LayoutText(atlas_, U"ab\ncd");
  EXPECT_EQ(two.lines, 2);
  EXPECT_GT(two.height, one.height);
  EXPECT_GT(two.glyphs[2].y0, two.glyphs[0].y0);

  TextLayoutOptions wrap;
  wrap.maxWidth = one.width * 0.7f;
  TextLayout wrapped = LayoutText(atlas_, U"ab cd", wrap);
  EXPECT_EQ(wrapped.lines, 2);
  EXPECT_LE(wrapped.width, wrap.maxWidth + 1);

  TextLayoutOptions right;
  right.align = HorizontalAlign::Right;
  TextLayout r = LayoutText(atlas_, U"a\nabc", right);
  TextLayout l = LayoutText(atlas_, U"a\nabc");
  EXPECT_GT(r.glyphs[0].x0, l.glyphs[0].x0 + 1) << "the short line moves right";
  EXPECT_NEAR(r.glyphs.back().x1, l.glyphs.back().x1, 0.01f) << "the widest line stays";
}

}  // namespace
