/*
 * Checks line breaking, glyph lookup, alignment, size fitting and batching of texts. Tests add
 * Text widgets, run ui().Layout() and read each text's layout(), whose quads are placed relative
 * to the text's own rectangle, with y growing downwards from its top.
 */
#include "UiFixture.h"
#include "engine/ui/Text.h"

namespace {

class TextTest : public uitest::UiFixture {
 protected:
  // The widget gets no Image, so a batch built from it holds glyph quads and no background quad.
  engine::Text* AddText(const std::string& s, engine::Vec2 size, int fontSize = 40) {
    engine::GameObject* o = Widget("Label", size, nullptr, false);
    auto* t = o->AddComponent<engine::Text>();
    t->text = s;
    t->fontSize = fontSize;
    return t;
  }
};

struct LineCase {
  const char* what;
  const char* text;
  float width;
  int lines;
};

TEST_F(TextTest, LinesAndGlyphsInEveryScript) {
  const LineCase cases[] = {
      {"Japanese, explicit breaks", "こんにちは\n世界へようこそ\nドアを開けた", 1600, 3},
      {"Russian, explicit break", "Дверь закрыта.\nНужен ключ.", 1600, 2},
      {"Turkish letters", "Kapı kilitli. Şimdi git, İğne!", 1600, 1},
      {"Russian wraps at spaces", "Нет больше патронов для оружия сейчас", 300, 3},
      {"Japanese wraps without spaces", "あいうえおかきくけこさしすせそ", 200, 3},
  };
  std::vector<engine::Text*> texts;
  for (const auto& c : cases) texts.push_back(AddText(c.text, {c.width, 600}));
  ui().Layout();
  for (size_t i = 0; i < texts.size(); ++i) {
    const auto& layout = texts[i]->layout();
    EXPECT_EQ(layout.missingGlyphs, 0) << cases[i].what;
    EXPECT_GE(layout.lines, cases[i].lines) << cases[i].what;
    // The first three rows have room at 1600 units and break only at their newlines, so their
    // count is exact. The wrapped rows depend on the font's glyph widths and state a minimum.
    if (i < 3) {
      EXPECT_EQ(layout.lines, cases[i].lines) << cases[i].what;
    }
    EXPECT_LE(layout.width, cases[i].width + 0.5f) << cases[i].what;
    EXPECT_FALSE(layout.quads.empty()) << cases[i].what;
  }
}

TEST_F(TextTest, AlignmentPlacesTheBlockInsideTheRectangle) {
  engine::Text* left = AddText("Hi", {600, 200});
  engine::Text* centre = AddText("Hi", {600, 200});
  centre->alignment = "MiddleCenter";
  engine::Text* right = AddText("Hi", {600, 200});
  right->alignment = "LowerRight";
  ui().Layout();
  float leftX = left->layout().quads.front().x0;
  float centreX = centre->layout().quads.front().x0;
  float rightX = right->layout().quads.back().x1;
  EXPECT_LT(leftX, 10);
  // The block's left edge plus half its width must land on 300, the middle of the 600 wide
  // rectangle.
  EXPECT_NEAR(centreX + centre->layout().width / 2, 300, 10);
  EXPECT_NEAR(rightX, 600, 10);
  EXPECT_LT(left->layout().quads.front().y0, 20);          // top
  EXPECT_GT(right->layout().quads.front().y1, 200 - 30);   // bottom
}

TEST_F(TextTest, BestFitShrinksUntilTheTextFits) {
  engine::Text* t = AddText("A long caption that cannot fit at the largest size", {300, 60});
  t->bestFit = true;
  t->minSize = 8;
  t->maxSize = 80;
  ui().Layout();
  EXPECT_LT(t->layout().fontSize, 80);
  EXPECT_GE(t->layout().fontSize, 8);
  EXPECT_LE(t->layout().height, 60.5f);
}

TEST_F(TextTest, BatchCarriesOneQuadPerVisibleGlyph) {
  engine::Text* t = AddText("ab cd", {600, 100});
  ui().Layout();
  engine::UiBatch batch;
  ui().BuildBatch(batch);
  // Five characters, but the space makes no quad.
  EXPECT_EQ(batch.quadCount(), 4u);
  t->color.a = 0;  // invisible text is skipped
  // No Layout() is needed for a colour change, and BuildBatch() has to drop the batch's earlier
  // content, or the four old quads would still be counted.
  ui().BuildBatch(batch);
  EXPECT_EQ(batch.quadCount(), 0u);
}

}  // namespace
