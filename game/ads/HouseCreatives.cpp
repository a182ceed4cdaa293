#include "game/ads/HouseCreatives.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace game {

namespace {

struct Rgb {
  float r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// A canvas in unit coordinates: x and y from 0 to 1, y down.
class Painter {
 public:
  Painter(engine::Picture& p, int w, int h) : p_(p) {
    p.width = w;
    p.height = h;
    p.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
  }

  int w() const { return p_.width; }
  int h() const { return p_.height; }
  float aspect() const { return static_cast<float>(p_.width) / static_cast<float>(p_.height); }

  void Put(int x, int y, Rgb c, float alpha = 1.0f) {
    if (x < 0 || y < 0 || x >= p_.width || y >= p_.height) return;
    uint8_t* px = &p_.rgba[(static_cast<size_t>(y) * p_.width + x) * 4];
    auto blend = [alpha](uint8_t& dst, float src) {
      float v = dst / 255.0f * (1 - alpha) + std::clamp(src, 0.0f, 1.0f) * alpha;
      dst = static_cast<uint8_t>(v * 255.0f + 0.5f);
    };
    blend(px[0], c.r);
    blend(px[1], c.g);
    blend(px[2], c.b);
  }

  // Vertical gradient over the rows y0..y1 (units).
  void Gradient(float y0, float y1, Rgb top, Rgb bottom) {
    int a = Row(y0), b = Row(y1);
    for (int y = a; y < b; ++y) {
      Rgb c = Mix(top, bottom, static_cast<float>(y - a) / std::max(1, b - a));
      for (int x = 0; x < w(); ++x) Put(x, y, c);
    }
  }

  void Box(float x0, float y0, float x1, float y1, Rgb c, float alpha = 1.0f) {
    for (int y = Row(y0); y < Row(y1); ++y)
      for (int x = Col(x0); x < Col(x1); ++x) Put(x, y, c, alpha);
  }

  // An ellipse with radii in units of the height (round on any aspect).
  void Disc(float cx, float cy, float rx, float ry, Rgb c, float alpha = 1.0f) {
    float px = rx * h(), py = ry * h();
    int x0 = static_cast<int>(cx * w() - px), x1 = static_cast<int>(cx * w() + px) + 1;
    int y0 = static_cast<int>(cy * h() - py), y1 = static_cast<int>(cy * h() + py) + 1;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        float dx = (x + 0.5f - cx * w()) / px, dy = (y + 0.5f - cy * h()) / py;
        float d = dx * dx + dy * dy;
        if (d <= 1.0f) Put(x, y, c, alpha * std::min(1.0f, (1.0f - d) * px * 0.5f));
      }
  }

  // A soft glow whose strength falls off with the distance.
  void Glow(float cx, float cy, float radius, Rgb c, float strength) {
    float r = radius * h();
    for (int y = std::max(0, static_cast<int>(cy * h() - r)); y < std::min(h(), static_cast<int>(cy * h() + r)); ++y)
      for (int x = std::max(0, static_cast<int>(cx * w() - r)); x < std::min(w(), static_cast<int>(cx * w() + r));
           ++x) {
        float d = std::hypot(x - cx * w(), y - cy * h()) / r;
        if (d < 1) Put(x, y, c, strength * (1 - d) * (1 - d));
      }
  }

  // A triangle with its apex at (ax, ay) over the base y = by from bx0 to bx1.
  void Roof(float ax, float ay, float bx0, float bx1, float by, Rgb c) {
    for (int y = Row(ay); y < Row(by); ++y) {
      float t = (static_cast<float>(y) / h() - ay) / (by - ay);
      float l = ax + (bx0 - ax) * t, r = ax + (bx1 - ax) * t;
      for (int x = Col(l); x < Col(r); ++x) Put(x, y, c);
    }
  }

  // A band from y0 to y1 (units) whose half width goes from halfTop to
  // halfBottom (units of the width), centred on x.
  void Trapezoid(float x, float y0, float halfTop, float y1, float halfBottom, Rgb c) {
    for (int y = Row(y0); y < Row(y1); ++y) {
      float t = (static_cast<float>(y) / h() - y0) / std::max(1e-6f, y1 - y0);
      float half = halfTop + (halfBottom - halfTop) * t;
      for (int x2 = Col(x - half); x2 < Col(x + half); ++x2) Put(x2, y, c);
    }
  }

  // A thick line from a to b (x in units of the width, y of the height) with
  // rounded ends of radius r (units of the height).
  void Stroke(float ax, float ay, float bx, float by, float r, Rgb c) {
    const float px = r * h();
    const float x0 = std::min(ax, bx) * w() - px, x1 = std::max(ax, bx) * w() + px;
    const float y0 = std::min(ay, by) * h() - px, y1 = std::max(ay, by) * h() + px;
    const float sx = ax * w(), sy = ay * h(), ex = bx * w() - sx, ey = by * h() - sy;
    const float len2 = std::max(1e-6f, ex * ex + ey * ey);
    for (int y = std::max(0, static_cast<int>(y0)); y < std::min(h(), static_cast<int>(y1) + 1); ++y)
      for (int x = std::max(0, static_cast<int>(x0)); x < std::min(w(), static_cast<int>(x1) + 1); ++x) {
        float qx = x + 0.5f - sx, qy = y + 0.5f - sy;
        float t = std::clamp((qx * ex + qy * ey) / len2, 0.0f, 1.0f);
        float dx = qx - t * ex, dy = qy - t * ey;
        if (dx * dx + dy * dy <= px * px) Put(x, y, c);
      }
  }

  // Scattered points from a fixed hash, above the row `below`.
  void Stars(float below, int count) {
    uint32_t s = 2166136261u;
    for (int i = 0; i < count; ++i) {
      s = s * 1664525u + 1013904223u;
      int x = static_cast<int>(s % static_cast<uint32_t>(w()));
      s = s * 1664525u + 1013904223u;
      int y = static_cast<int>(s % static_cast<uint32_t>(std::max(1, Row(below))));
      Put(x, y, {0.9f, 0.9f, 1.0f}, 0.35f + 0.5f * static_cast<float>((s >> 8) % 100) / 100.0f);
    }
  }

  int Row(float y) const { return std::clamp(static_cast<int>(y * h()), 0, h()); }
  int Col(float x) const { return std::clamp(static_cast<int>(x * w()), 0, w()); }

 private:
  engine::Picture& p_;
};

const Rgb kNightTop{0.02f, 0.03f, 0.08f}, kNightLow{0.10f, 0.10f, 0.20f};
const Rgb kMoon{0.93f, 0.91f, 0.78f}, kWindow{1.0f, 0.72f, 0.30f}, kShadow{0.02f, 0.02f, 0.03f};

void House(Painter& p, float x, float ground, float size) {
  float w = size * 1.3f / p.aspect(), h = size;
  p.Box(x, ground - h, x + w, ground, kShadow);
  p.Roof(x + w * 0.5f, ground - h * 1.75f, x - w * 0.1f, x + w * 1.1f, ground - h, kShadow);
  p.Box(x + w * 0.2f, ground - h * 0.7f, x + w * 0.38f, ground - h * 0.42f, kWindow);
  p.Glow(x + w * 0.29f, ground - h * 0.56f, size * 0.5f, kWindow, 0.25f);
}

void Chapter2(Painter& p) {
  const float horizon = 0.62f;
  p.Gradient(0, horizon, kNightTop, kNightLow);
  p.Stars(horizon, p.w() * p.h() / 900);
  p.Glow(0.78f, 0.2f, 0.35f, kMoon, 0.35f);
  p.Disc(0.78f, 0.2f, 0.07f, 0.07f, kMoon);
  // The river with the moon's light on it.
  p.Gradient(horizon, 1, {0.03f, 0.06f, 0.12f}, {0.01f, 0.02f, 0.05f});
  for (int i = 0; i < 12; ++i) {
    float y = horizon + 0.03f + i * 0.03f, half = 0.02f + i * 0.006f;
    p.Box(0.78f - half, y, 0.78f + half, y + 0.006f, kMoon, 0.25f);
  }
  // Far bank with the house, near banks and the bridge between them.
  p.Box(0, horizon - 0.04f, 1, horizon, {0.03f, 0.05f, 0.04f});
  House(p, 0.12f, horizon - 0.03f, 0.2f);
  p.Box(0.52f, horizon - 0.07f, 1, horizon - 0.05f, {0.16f, 0.10f, 0.06f});
  for (int i = 0; i < 8; ++i) {
    float x = 0.54f + i * 0.06f;
    p.Box(x, horizon - 0.07f, x + 0.008f, horizon + 0.09f, {0.12f, 0.08f, 0.05f});
    p.Box(x, horizon - 0.12f, x + 0.005f, horizon - 0.07f, {0.12f, 0.08f, 0.05f});
  }
  p.Box(0.52f, horizon - 0.125f, 1, horizon - 0.115f, {0.14f, 0.09f, 0.05f});
  // A canoe on the water.
  p.Disc(0.3f, 0.84f, 0.13f, 0.025f, {0.35f, 0.17f, 0.08f});
  p.Box(0.24f, 0.76f, 0.245f, 0.84f, {0.5f, 0.35f, 0.2f});
}

// The shapes of one figure, drawn in one colour; `dx` shifts the whole figure
// (in units of the width), so the same shapes give a lit rim and the body.
struct Shapes {
  Painter& p;
  float dx;
  Rgb c;
  void Disc(float x, float y, float rx, float ry) const { p.Disc(x + dx, y, rx, ry, c); }
  void Trapezoid(float x, float y0, float halfTop, float y1, float halfBottom) const {
    p.Trapezoid(x + dx, y0, halfTop, y1, halfBottom, c);
  }
  void Stroke(float ax, float ay, float bx, float by, float r) const { p.Stroke(ax + dx, ay, bx + dx, by, r, c); }
};

// Ridora, standing straight in a long dress, her hair in a bun.
void Ridora(const Shapes& s, float x, float ground, float height, float aspect) {
  const float head = height * 0.075f, u = height / aspect;
  const float neck = ground - height + head * 2.1f;
  s.Disc(x, ground - height + head * 1.1f, head * 0.78f, head);
  s.Disc(x, ground - height + head * 0.05f, head * 0.5f, head * 0.42f);    // the bun
  s.Trapezoid(x, neck, u * 0.06f, neck + height * 0.3f, u * 0.11f);       // shoulders to the waist
  s.Trapezoid(x, neck + height * 0.28f, u * 0.08f, ground, u * 0.2f);     // the skirt
  s.Stroke(x - u * 0.065f, neck + height * 0.03f, x - u * 0.1f, neck + height * 0.38f, u * 0.022f);  // arms
  s.Stroke(x + u * 0.065f, neck + height * 0.03f, x + u * 0.1f, neck + height * 0.38f, u * 0.022f);
}

// Grandpa, stooping over his stick, his cap's peak towards the fire.
void Grandpa(const Shapes& s, float x, float ground, float height, float aspect) {
  const float head = height * 0.07f, u = height / aspect;
  const float hx = x - u * 0.08f, hy = ground - height + head * 1.6f;
  s.Disc(hx, hy, head * 0.8f, head);
  s.Disc(hx, hy - head * 0.55f, head * 0.9f, head * 0.45f);                         // the cap
  s.Trapezoid(hx - u * 0.06f, hy - head * 0.5f, u * 0.04f, hy - head * 0.25f, u * 0.05f);  // its peak
  s.Stroke(hx + u * 0.02f, hy + head, x + u * 0.03f, ground - height * 0.45f, u * 0.1f);    // bent back
  s.Disc(x + u * 0.03f, ground - height * 0.44f, height * 0.075f, height * 0.07f);                // hips
  s.Stroke(x - u * 0.02f, ground - height * 0.42f, x - u * 0.05f, ground, u * 0.03f);  // legs
  s.Stroke(x + u * 0.07f, ground - height * 0.42f, x + u * 0.09f, ground, u * 0.03f);
  s.Stroke(hx + u * 0.02f, hy + head * 1.6f, x - u * 0.17f, ground - height * 0.38f, u * 0.025f);  // arm
  s.Stroke(x - u * 0.18f, ground - height * 0.4f, x - u * 0.21f, ground, u * 0.012f);           // stick
}

// The dog, side on, facing the fire.
void Dog(const Shapes& s, float x, float ground, float size, float aspect) {
  const float u = size / aspect;
  s.Disc(x, ground - size * 0.5f, size * 0.42f, size * 0.2f);
  s.Disc(x - u * 0.34f, ground - size * 0.55f, size * 0.2f, size * 0.22f);          // chest
  s.Stroke(x - u * 0.4f, ground - size * 0.6f, x - u * 0.5f, ground - size * 0.85f, size * 0.1f);  // neck
  s.Disc(x - u * 0.55f, ground - size * 0.9f, size * 0.13f, size * 0.11f);
  s.Stroke(x - u * 0.6f, ground - size * 0.88f, x - u * 0.75f, ground - size * 0.82f, size * 0.055f);  // snout
  s.Stroke(x - u * 0.5f, ground - size * 0.98f, x - u * 0.46f, ground - size * 1.12f, size * 0.04f);   // ear
  s.Stroke(x + u * 0.4f, ground - size * 0.55f, x + u * 0.6f, ground - size * 0.8f, size * 0.035f);    // tail
  for (float lx : {-0.4f, -0.28f, 0.22f, 0.34f})
    s.Stroke(x + u * lx, ground - size * 0.45f, x + u * (lx - 0.02f), ground, size * 0.045f);
}

// Red eyes shining in the dark.
void Eyes(Painter& p, float x, float y, float apart, float r) {
  for (float ex : {x - apart, x + apart}) {
    p.Glow(ex, y, r * 5, {1.0f, 0.1f, 0.05f}, 0.5f);
    p.Disc(ex, y, r, r, {1.0f, 0.2f, 0.1f});
  }
}

void Characters(Painter& p) {
  const float ground = 0.86f, a = p.aspect();
  p.Gradient(0, ground, {0.05f, 0.02f, 0.02f}, {0.16f, 0.06f, 0.03f});
  p.Gradient(ground, 1, {0.08f, 0.05f, 0.03f}, {0.03f, 0.02f, 0.01f});
  // The fire between them.
  p.Glow(0.5f, ground - 0.05f, 0.6f, {1.0f, 0.45f, 0.1f}, 0.45f);
  p.Disc(0.5f, ground - 0.04f, 0.05f, 0.07f, {1.0f, 0.55f, 0.1f});
  for (float t : {-0.5f, 0.0f, 0.5f})  // its tongues
    p.Stroke(0.5f + t * 0.03f, ground - 0.05f, 0.5f + t * 0.012f, ground - 0.16f + std::fabs(t) * 0.05f, 0.022f,
             {1.0f, 0.55f, 0.1f});
  p.Disc(0.5f, ground - 0.03f, 0.03f, 0.05f, {1.0f, 0.9f, 0.4f});
  p.Stroke(0.46f, ground - 0.005f, 0.54f, ground + 0.01f, 0.01f, {0.2f, 0.1f, 0.05f});  // the logs
  p.Stroke(0.46f, ground + 0.01f, 0.54f, ground - 0.005f, 0.01f, {0.2f, 0.1f, 0.05f});
  // Each figure is its rim in the fire's light, then its dark body shifted away from the fire.
  const Rgb rim{0.55f, 0.25f, 0.08f};
  const float edge = 0.004f;
  Ridora({p, 0, rim}, 0.27f, ground, 0.66f, a);
  Ridora({p, -edge, kShadow}, 0.27f, ground, 0.66f, a);
  Grandpa({p, 0, rim}, 0.72f, ground, 0.7f, a);
  Grandpa({p, edge, kShadow}, 0.72f, ground, 0.7f, a);
  Dog({p, 0, rim}, 0.88f, ground, 0.2f, a);
  Dog({p, edge, kShadow}, 0.88f, ground, 0.2f, a);
  Eyes(p, 0.27f - edge, ground - 0.66f + 0.66f * 0.075f * 1.15f, 0.011f, 0.006f);
  Eyes(p, 0.72f - 0.08f * 0.7f / a + edge * 0.5f, ground - 0.7f + 0.7f * 0.07f * 1.7f, 0.01f, 0.0055f);
  Eyes(p, 0.88f - 0.56f * 0.2f / a + edge, ground - 0.2f * 0.93f, 0.004f, 0.004f);
}

}  // namespace

bool HouseCreatives::Draw(std::string_view name, engine::Picture& out) {
  int w = 1280, h = 720;
  std::string_view base = name;
  if (name.ends_with("-banner")) {
    w = 640, h = 100;
    base = name.substr(0, name.size() - 7);
  } else if (name.ends_with("-mrec")) {
    w = 600, h = 500;
    base = name.substr(0, name.size() - 5);
  }
  if (base != "chapter2" && base != "characters") return false;
  Painter p(out, w, h);
  if (base == "chapter2") {
    Chapter2(p);
  } else {
    Characters(p);
  }
  return true;
}

}  // namespace game
