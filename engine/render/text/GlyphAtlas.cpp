/*
 * Finds a face for each character, rasterizes it with FreeType and copies the bitmap into shelves
 * of one square byte buffer. Get answers from the map and goes through Render and Pack on a miss;
 * Kerning goes through Get too, so either call can fill the atlas and trigger Clear. A clear drops
 * every rectangle handed out before, and callers notice it by comparing resets(). Each write to
 * the buffer ends in Changed, whose records let RowsChangedSince name the rows to upload.
 */
#include "engine/render/text/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <filesystem>

namespace engine::text {

namespace {
constexpr int kPadding = 2;  // empty pixels around each glyph so filtering never bleeds
FT_Face AsFace(void* f) { return static_cast<FT_Face>(f); }
}  // namespace

// Order matters: Render takes the first face that has a character, and the first face that opens
// also supplies the line metrics.
std::vector<std::string> DefaultFontFiles() {
  static const char* const candidates[] = {
      "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
      "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
      "/usr/share/opentype/noto/NotoSansCJK-Regular.ttc",
      "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
  };
  std::vector<std::string> out;
  // With an error_code, exists() reports an unreadable path as false instead of throwing.
  std::error_code ec;
  for (const char* c : candidates)
    if (std::filesystem::exists(c, ec)) out.emplace_back(c);
  return out;
}

GlyphAtlas::GlyphAtlas(int pixelSize, int atlasSize) : GlyphAtlas(DefaultFontFiles(), pixelSize, atlasSize) {}

GlyphAtlas::GlyphAtlas(const std::vector<std::string>& fontFiles, int pixelSize, int atlasSize)
    : pixelSize_(std::max(pixelSize, 4)), size_(std::max(atlasSize, 64)) {
  // calloc of a block this large maps fresh zero pages: none is resident until written.
  pixels_.reset(static_cast<uint8_t*>(std::calloc(static_cast<size_t>(size_) * static_cast<size_t>(size_), 1)));
  if (!pixels_) throw std::bad_alloc();
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) {
    error_ = "FreeType could not start";
    return;
  }
  library_ = lib;
  // A file that fails to open is noted and skipped, so error_ can hold text while loaded() is
  // true.
  for (const std::string& file : fontFiles) {
    FT_Face face = nullptr;
    if (FT_New_Face(lib, file.c_str(), 0, &face) != 0) {
      error_ += "cannot open font " + file + "; ";
      continue;
    }
    // Width 0 tells FreeType to use the same value as the height.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize_));
    faces_.push_back(face);
  }
  if (faces_.empty()) {
    if (error_.empty()) error_ = "no font file found (install fonts-noto-core and fonts-noto-cjk)";
    return;
  }
  // FreeType gives these metrics in 1/64 pixel, so 3072 means 48 pixels. Its descender is negative
  // below the baseline, hence the sign flip.
  FT_Face primary = AsFace(faces_[0]);
  ascender_ = static_cast<float>(primary->size->metrics.ascender) / 64.0f;
  descender_ = -static_cast<float>(primary->size->metrics.descender) / 64.0f;
  lineHeight_ = static_cast<float>(primary->size->metrics.height) / 64.0f;
  if (lineHeight_ <= 0) lineHeight_ = ascender_ + descender_;
}

GlyphAtlas::~GlyphAtlas() {
  // Faces go before the library, because FT_Done_FreeType also destroys the faces still open in
  // it.
  for (void* f : faces_) FT_Done_Face(AsFace(f));
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

void GlyphAtlas::FreeBlock::operator()(uint8_t* p) const { std::free(p); }

void GlyphAtlas::Clear() {
  // Read before the shelf fields are reset, since it is computed from them; both the memset and
  // the change record need the old extent.
  const int used = rowsInUse();
  std::memset(pixels_.get(), 0, static_cast<size_t>(used) * static_cast<size_t>(size_));
  glyphs_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  ++resets_;
  Changed(0, used);
}

void GlyphAtlas::Changed(int first, int end) {
  constexpr size_t kKept = 256;  // a screenful of new text between two uploads
  ++version_;
  // Dropping the oldest record keeps the versions in the list consecutive, which RowsChangedSince
  // relies on when it looks only at the front.
  if (changes_.size() == kKept) changes_.erase(changes_.begin());
  changes_.push_back({version_, {first, end}});
}

GlyphAtlas::Rows GlyphAtlas::RowsChangedSince(unsigned version) const {
  if (version == version_) return {};
  // Every change after `version` must still be on record.
  if (changes_.empty() || version == 0 || version > version_ || changes_.front().version > version + 1)
    return {0, rowsInUse()};
  // Starts inverted so the first record sets both ends. The result is one span: changes to rows
  // 10..30 and 200..220 give 10..220, with the untouched rows between included.
  Rows rows{size_, 0};
  for (const Change& c : changes_) {
    if (c.version <= version) continue;
    rows.first = std::min(rows.first, c.rows.first);
    rows.end = std::max(rows.end, c.rows.end);
  }
  return rows;
}

// Fills shelves left to right and top to bottom. In a 1024 atlas with shelfX_ at 1000, a glyph 30
// wide needs 32 columns and opens a new shelf below the tallest glyph of the current one. Closing
// a shelf leaves shelfY_ + shelfHeight_ unchanged, so rowsInUse() stays right even if the height
// test then fails.
bool GlyphAtlas::Pack(int w, int h, int& x, int& y) {
  int pw = w + kPadding, ph = h + kPadding;
  if (pw > size_ || ph > size_) return false;
  if (shelfX_ + pw > size_) {  // next shelf
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + ph > size_) return false;
  x = shelfX_ + kPadding / 2;
  y = shelfY_ + kPadding / 2;
  shelfX_ += pw;
  shelfHeight_ = std::max(shelfHeight_, ph);
  return true;
}

Glyph GlyphAtlas::Render(char32_t cp) {
  Glyph g;
  if (faces_.empty()) return g;
  int faceIndex = 0;
  FT_UInt index = 0;
  for (size_t i = 0; i < faces_.size() && index == 0; ++i) {
    index = FT_Get_Char_Index(AsFace(faces_[i]), cp);
    if (index) faceIndex = static_cast<int>(i);
  }
  // If no face has the character, index stays 0 and faceIndex stays 0, which loads the first
  // face's missing-glyph box.
  g.present = index != 0;
  FT_Face face = AsFace(faces_[static_cast<size_t>(faceIndex)]);
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) return g;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bmp = slot->bitmap;
  g.face = faceIndex;
  g.index = index;
  g.advance = static_cast<float>(slot->advance.x) / 64.0f;
  g.bearingX = slot->bitmap_left;
  g.bearingY = slot->bitmap_top;
  g.width = static_cast<int>(bmp.width);
  g.height = static_cast<int>(bmp.rows);
  // A space ends here with its advance set and takes no room in the atlas.
  if (g.width == 0 || g.height == 0) return g;
  int x = 0, y = 0;
  if (!Pack(g.width, g.height, x, y)) {
    Clear();
    if (!Pack(g.width, g.height, x, y)) {  // larger than the whole atlas: draw nothing
      g.width = g.height = 0;
      return g;
    }
  }
  g.x = x;
  g.y = y;
  for (int row = 0; row < g.height; ++row) {
    // Source rows are pitch bytes apart, which can be more than the width.
    const unsigned char* src = bmp.buffer + row * bmp.pitch;
    std::memcpy(pixels_.get() + static_cast<size_t>(y + row) * static_cast<size_t>(size_) + static_cast<size_t>(x), src,
                static_cast<size_t>(g.width));
  }
  Changed(y, y + g.height);
  return g;
}

const Glyph& GlyphAtlas::Get(char32_t cp) {
  auto it = glyphs_.find(cp);
  if (it != glyphs_.end()) return it->second;
  Glyph g = Render(cp);  // may clear the atlas (and the map) when full
  // Stored only after Render returns, so the new glyph survives a clear made on its own behalf.
  // The reference stays valid until the next clear.
  return glyphs_[cp] = g;
}

float GlyphAtlas::Kerning(char32_t left, char32_t right) {
  const Glyph& a = Get(left);
  // Copied out before the second Get, which may clear the map and leave a dangling.
  int faceA = a.face;
  unsigned indexA = a.index;
  const Glyph& b = Get(right);
  if (faceA < 0 || faceA != b.face) return 0;
  FT_Face face = AsFace(faces_[static_cast<size_t>(faceA)]);
  if (!FT_HAS_KERNING(face)) return 0;
  FT_Vector k{};
  if (FT_Get_Kerning(face, indexA, b.index, FT_KERNING_DEFAULT, &k) != 0) return 0;
  return static_cast<float>(k.x) / 64.0f;
}

}  // namespace engine::text
