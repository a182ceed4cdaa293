/*
 * Paints square textures from arithmetic alone. GenerateProceduralTexture looks the name up in one
 * table and calls that entry's paint function at the centre of each pixel, with u and v between 0
 * and 1. The noise in the painters comes from a seeded integer hash, blended over a lattice and
 * summed in octaves, so the same name and size give the same pixels on each call.
 */
#include "engine/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Math.h"

namespace engine {

namespace {

struct Rgb { float r, g, b; };
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Mul(Rgb a, float s) { return {a.r * s, a.g * s, a.b * s}; }

uint32_t Hash(int x, int y, int seed) {
  auto h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
           static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}
// Keeps 24 bits because a float holds integers of that size exactly; dividing by the largest of
// them gives 0 to 1, both ends included.
float Rand(int x, int y, int seed) { return static_cast<float>(Hash(x, y, seed) & 0xFFFFFF) / 16777215.0f; }

// In C++ % keeps the sign of v: for v = -1 and period 4 it gives -1, and adding 4 makes 3. The
// period must not be 0.
int Wrap(int v, int period) { return ((v % period) + period) % period; }

// Value noise with a lattice of `period` cells over the unit square, so it tiles.
float ValueNoise(float u, float v, int period, int seed) {
  float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  // Wrapping the corners joins the edges: with period 4, u = 0.9 gives x = 3.6, whose right-hand
  // corner 4 becomes 0, the same corner u = 0 starts from.
  auto at = [&](int dx, int dy) { return Rand(Wrap(x0 + dx, period), Wrap(y0 + dy, period), seed); };
  float a = at(0, 0) + (at(1, 0) - at(0, 0)) * fx;
  float b = at(0, 1) + (at(1, 1) - at(0, 1)) * fx;
  return a + (b - a) * fy;
}

// Doubling the period keeps a whole number of cells over the unit square, so the sum tiles as
// well. Dividing by the sum of the weights (0.9375 for four octaves) keeps the result in 0 to 1;
// octaves must be at least 1, or that sum is 0.
float Fbm(float u, float v, int basePeriod, int octaves, int seed) {
  float sum = 0, amp = 0.5f, norm = 0;
  int period = basePeriod;
  for (int o = 0; o < octaves; ++o) {
    sum += ValueNoise(u, v, period, seed + o * 17) * amp;
    norm += amp;
    amp *= 0.5f;
    period *= 2;
  }
  return sum / norm;
}

float Fract(float x) { return x - std::floor(x); }
// 1 on a line of half-width `w` (in cell units) at the cell edges, else 0, softened.
float Grout(float f, float w) {
  // The distance to the nearer cell edge. With w = 0.03, f = 0.02 gives 1, f = 0.035 gives 0.5 and
  // f = 0.04 gives 0.
  float d = std::min(f, 1 - f);
  return 1.0f - std::clamp((d - w) / 0.01f, 0.0f, 1.0f);
}


Rgb Wood(float u, float v) {
  float n = Fbm(u, v, 4, 4, 11);
  // Ten whole cycles along v let the bands meet at the tile edge, while n shifts them by up to
  // three cycles.
  float grain = std::sin((v * 10.0f + n * 3.0f) * 2.0f * kPi) * 0.5f + 0.5f;
  float fine = Fbm(u, v, 32, 2, 12);
  Rgb light{0.62f, 0.42f, 0.24f}, dark{0.38f, 0.23f, 0.12f};
  return Mul(Mix(light, dark, grain * 0.7f + fine * 0.3f), 0.9f + 0.2f * n);
}

Rgb Planks(float u, float v) {
  int plank = static_cast<int>(std::floor(v * 4));
  float offset = Rand(plank, 0, 21);
  float pu = Fract(u + offset), pv = Fract(v * 4);
  // The second argument works out to v itself: v = 0.6 is plank 2 with pv = 0.4, so 0.1 + 0.5 =
  // 0.6. Only u is shifted per plank, which breaks the grain at the seams.
  Rgb c = Wood(pu, Fract(pv * 0.25f + static_cast<float>(plank) * 0.25f));
  c = Mul(c, 0.85f + 0.3f * Rand(plank, 1, 22));
  float seam = std::max(Grout(pv, 0.012f), Grout(Fract(u + offset), 0.004f));
  return Mix(c, {0.15f, 0.09f, 0.05f}, seam);
}

Rgb Plaster(float u, float v) {
  float n = Fbm(u, v, 8, 5, 31);
  return Mul(Rgb{0.86f, 0.84f, 0.78f}, 0.88f + 0.18f * n);
}

Rgb Wallpaper(float u, float v) {
  float stripe = std::sin(u * 8.0f * 2.0f * kPi) * 0.5f + 0.5f;
  float cu = Fract(u * 8.0f) - 0.5f, cv = Fract(v * 8.0f) - 0.5f;
  float dot = std::clamp(1.0f - std::sqrt(cu * cu + cv * cv) * 5.0f, 0.0f, 1.0f);
  Rgb base{0.64f, 0.55f, 0.42f}, alt{0.55f, 0.46f, 0.35f}, motif{0.40f, 0.30f, 0.24f};
  Rgb c = Mix(base, alt, stripe > 0.5f ? 1.0f : 0.0f);
  c = Mix(c, motif, dot);
  float age = Fbm(u, v, 4, 4, 41);
  return Mul(c, 0.8f + 0.25f * age);
}

Rgb Tiles(float u, float v) {
  float fu = Fract(u * 4), fv = Fract(v * 4);
  int tx = static_cast<int>(std::floor(u * 4)), ty = static_cast<int>(std::floor(v * 4));
  Rgb tile = Mul(Rgb{0.85f, 0.87f, 0.86f}, 0.92f + 0.1f * Rand(tx, ty, 51));
  float g = std::max(Grout(fu, 0.03f), Grout(fv, 0.03f));
  return Mix(tile, {0.45f, 0.45f, 0.42f}, g);
}

Rgb Grass(float u, float v) {
  float n = Fbm(u, v, 8, 4, 61);
  float blades = Fbm(u, v * 0.25f, 64, 2, 62);
  Rgb dark{0.12f, 0.28f, 0.08f}, light{0.35f, 0.55f, 0.18f};
  return Mix(dark, light, std::clamp(n * 0.6f + blades * 0.6f - 0.1f, 0.0f, 1.0f));
}

Rgb Noise(float u, float v) {
  float n = Fbm(u, v, 8, 5, 71);
  return {n, n, n};
}

Rgb Brick(float u, float v) {
  float rows = 8, cols = 4;
  int row = static_cast<int>(std::floor(v * rows));
  float shifted = u * cols + (row % 2 ? 0.5f : 0.0f);
  int col = static_cast<int>(std::floor(shifted));
  float fu = Fract(shifted), fv = Fract(v * rows);
  // The shade is picked by the wrapped column, so a brick cut by the tile edge matches on both
  // sides: in row 1, u = 0.9 gives column 4, wrapped to 0, the column at u = 0.
  Rgb brick = Mul(Rgb{0.58f, 0.24f, 0.16f}, 0.8f + 0.35f * Rand(Wrap(col, 4), row, 81));
  brick = Mul(brick, 0.9f + 0.2f * Fbm(u, v, 16, 3, 82));
  float m = std::max(Grout(fu, 0.03f), Grout(fv, 0.05f));
  return Mix(brick, {0.62f, 0.6f, 0.55f}, m);
}

Rgb Concrete(float u, float v) {
  float n = Fbm(u, v, 8, 5, 91);
  float speck = Rand(static_cast<int>(u * 256), static_cast<int>(v * 256), 92) > 0.97f ? 0.8f : 1.0f;
  return Mul(Rgb{0.55f, 0.55f, 0.53f}, (0.8f + 0.35f * n) * speck);
}

Rgb Metal(float u, float v) {
  float streak = Fbm(u * 0.05f, v, 64, 3, 101);
  float n = Fbm(u, v, 4, 3, 102);
  return Mul(Rgb{0.62f, 0.64f, 0.66f}, 0.85f + 0.2f * streak + 0.05f * n);
}

Rgb Dirt(float u, float v) {
  float n = Fbm(u, v, 8, 5, 111);
  float pebbles = Fbm(u, v, 32, 2, 112) > 0.68f ? 1.0f : 0.0f;
  return Mix(Mul(Rgb{0.36f, 0.26f, 0.16f}, 0.75f + 0.4f * n), {0.5f, 0.46f, 0.4f}, pebbles * 0.6f);
}

Rgb Fabric(float u, float v) {
  float wu = std::sin(u * 64 * 2 * kPi), wv = std::sin(v * 64 * 2 * kPi);
  float weave = (wu * wv) * 0.5f + 0.5f;
  float n = Fbm(u, v, 8, 3, 121);
  return Mul(Rgb{0.5f, 0.5f, 0.55f}, 0.8f + 0.15f * weave + 0.1f * n);
}

Rgb Checker(float u, float v) {
  int c = (static_cast<int>(std::floor(u * 8)) + static_cast<int>(std::floor(v * 8))) & 1;
  return c ? Rgb{0.9f, 0.9f, 0.9f} : Rgb{0.2f, 0.2f, 0.2f};
}

struct Entry { const char* name; Rgb (*paint)(float, float); };
// The lookups and the name list all read this table, so its order is the order callers see, and a
// painter is reachable only through its row here.
const Entry kTextures[] = {{"wood", Wood},     {"planks", Planks},     {"plaster", Plaster}, {"wallpaper", Wallpaper},
                           {"tiles", Tiles},   {"grass", Grass},       {"noise", Noise},     {"brick", Brick},
                           {"concrete", Concrete}, {"metal", Metal},   {"dirt", Dirt},       {"fabric", Fabric},
                           {"checker", Checker}};

}  // namespace

const std::vector<std::string>& ProceduralTextureNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const Entry& e : kTextures) n.emplace_back(e.name);
    return n;
  }();
  return names;
}

bool IsProceduralTexture(std::string_view name) {
  for (const Entry& e : kTextures)
    if (name == e.name) return true;
  return false;
}

bool GenerateProceduralTexture(std::string_view name, int size, std::vector<uint8_t>& rgba) {
  const Entry* entry = nullptr;
  for (const Entry& e : kTextures)
    if (name == e.name) entry = &e;
  // Checked before the resize, so a refused call leaves rgba as it was.
  if (!entry || size <= 0) return false;
  rgba.resize(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  auto to8 = [](float c) { return static_cast<uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); };
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Half a pixel in: size 4 samples at 0.125, 0.375, 0.625 and 0.875, so the last column does
      // not repeat the first when the texture is tiled.
      float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
      float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
      Rgb c = entry->paint(u, v);
      size_t i = (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
      rgba[i] = to8(c.r);
      rgba[i + 1] = to8(c.g);
      rgba[i + 2] = to8(c.b);
      rgba[i + 3] = 255;
    }
  return true;
}

}  // namespace engine
