#pragma once
// Glyphs rendered by FreeType into one coverage bitmap (one byte a pixel), on
// demand. No GL here: whoever draws uploads pixels() to a texture whenever
// version() changes (only the rows RowsChangedSince names: a new glyph is a
// few rows, the whole atlas is megabytes). The interface's text and the 3D
// labels both use it.
//
// The bitmap is mostly empty (a route's text fills a few hundred rows of a
// 2048-row atlas), so it is allocated zeroed and only the rows glyphs went into
// are ever written: the rest costs no memory. Uploads, too, take only the rows
// in use.
//
// Faces are tried in order for every character: Noto Sans (Latin, Cyrillic,
// Turkish) first, then Noto Sans CJK (Japanese), so mixed text just works. A
// character that no face has is drawn as the first face's missing-glyph box.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::text {

struct Glyph {
  bool present = false;            // a face has this character
  int x = 0, y = 0;                // top-left of its rectangle in the atlas (row 0 is the top)
  int width = 0, height = 0;       // bitmap size in pixels (0 for spaces)
  int bearingX = 0, bearingY = 0;  // pen position to the bitmap's left and top edges (y up)
  float advance = 0;               // pen advance in pixels
  int face = -1;                   // which face drew it
  unsigned index = 0;              // glyph index in that face
};

// The font files tried by default, in order (only those that exist).
std::vector<std::string> DefaultFontFiles();

class GlyphAtlas {
 public:
  explicit GlyphAtlas(int pixelSize = 48, int atlasSize = 1024);
  GlyphAtlas(const std::vector<std::string>& fontFiles, int pixelSize, int atlasSize);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // At least one face opened; otherwise error() says why and every glyph is empty.
  bool loaded() const { return !faces_.empty(); }
  const std::string& error() const { return error_; }

  // The glyph of a character, rendered into the atlas the first time it is asked for.
  // When the atlas is full it is cleared and refilled (resets() grows).
  const Glyph& Get(char32_t codepoint);
  // Extra pen advance between two characters, in pixels (0 across faces).
  float Kerning(char32_t left, char32_t right);

  int pixelSize() const { return pixelSize_; }
  float ascender() const { return ascender_; }    // above the baseline, pixels
  float descender() const { return descender_; }  // below the baseline, pixels (positive)
  float lineHeight() const { return lineHeight_; }

  int size() const { return size_; }
  const uint8_t* pixels() const { return pixels_.get(); }  // size() x size(), row 0 first
  // Rows [0, rowsInUse()) hold every glyph; the rows below are all zero.
  int rowsInUse() const { return shelfY_ + shelfHeight_; }
  unsigned version() const { return version_; }  // changes whenever pixels() changes
  unsigned resets() const { return resets_; }    // how often the atlas was cleared

  // The rows of pixels() that changed after `version`, as first and one past
  // the last row: none when it is the current version, every row in use when
  // it is older than the changes kept (or unknown, e.g. 0 for a new texture).
  // A texture that was zero, or whose other rows nothing samples, then matches.
  struct Rows {
    int first = 0, end = 0;
    bool empty() const { return end <= first; }
  };
  Rows RowsChangedSince(unsigned version) const;

 private:
  bool Pack(int w, int h, int& x, int& y);
  void Clear();
  // A new version whose change is the rows [first, end).
  void Changed(int first, int end);
  Glyph Render(char32_t codepoint);

  int pixelSize_;
  int size_;
  std::string error_;
  std::vector<void*> faces_;  // FT_Face
  void* library_ = nullptr;   // FT_Library
  float ascender_ = 0, descender_ = 0, lineHeight_ = 0;
  struct FreeBlock {
    void operator()(uint8_t* p) const;
  };
  std::unique_ptr<uint8_t[], FreeBlock> pixels_;
  std::map<char32_t, Glyph> glyphs_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  unsigned version_ = 1;
  unsigned resets_ = 0;
  struct Change {
    unsigned version;
    Rows rows;
  };
  std::vector<Change> changes_;  // the latest ones, oldest first
};

}  // namespace engine::text
