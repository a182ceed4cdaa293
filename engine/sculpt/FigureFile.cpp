/*
 * Packs a sculpted figure into one string of bytes and rebuilds it from such a string, refusing
 * bytes that do not fit. The layout has no field tags, so SaveFigure and LoadFigure must walk the
 * same fields in the same order, with ReadMesh mirroring WriteMesh. Reader remembers its first
 * failure and returns zeros or empties from then on, which lets LoadFigure read long stretches and
 * judge them at the end. Numbers and arrays are copied as they lie in memory, so the files follow
 * the machine's byte order and struct layout.
 */
#include "engine/sculpt/FigureFile.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace engine {

namespace {

constexpr char kMagic[8] = {'R', 'D', 'F', 'I', 'G', 'U', 'R', 'E'};
// Raise this with any change to the layout: LoadFigure refuses every other number, and without
// that old bytes would be read as the wrong fields.
constexpr uint32_t kFormat = 2;
// No figure comes near these; a count past them means a damaged file.
constexpr uint32_t kMaxCount = 1u << 22;

class Writer {
 public:
  void U32(uint32_t v) { Raw(&v, sizeof v); }
  void F64(double v) { Raw(&v, sizeof v); }
  void Text(const std::string& s) {
    U32(static_cast<uint32_t>(s.size()));
    Raw(s.data(), s.size());
  }
  template <class T>
  void Array(const std::vector<T>& v) {
    // The count is in elements, not bytes: ten Vec3 write 10 and then 120 bytes. T must be plain
    // data, since a pointer inside it would mean nothing when read back.
    U32(static_cast<uint32_t>(v.size()));
    Raw(v.data(), v.size() * sizeof(T));
  }
  void Raw(const void* p, size_t n) { out_.append(static_cast<const char*>(p), n); }
  const std::string& bytes() const { return out_; }

 private:
  std::string out_;
};

class Reader {
 public:
  explicit Reader(const std::string& bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  uint32_t U32() {
    uint32_t v = 0;
    Raw(&v, sizeof v);
    return v;
  }
  double F64() {
    double v = 0;
    Raw(&v, sizeof v);
    return v;
  }
  std::string Text() {
    uint32_t n = Count();
    std::string s(ok_ ? n : 0, '\0');
    Raw(s.data(), s.size());
    return s;
  }
  template <class T>
  std::vector<T> Array() {
    uint32_t n = Count();
    std::vector<T> v(ok_ ? n : 0);
    Raw(v.data(), v.size() * sizeof(T));
    return v;
  }
  void Raw(void* p, size_t n) {
    // Comparing with what is left avoids the overflow at_ + n could have. With 10 bytes and at_ at
    // 8, a read of 4 fails because 4 > 2, and neither p nor at_ changes.
    if (!ok_ || n > bytes_.size() - at_) {
      ok_ = false;
      return;
    }
    std::memcpy(p, bytes_.data() + at_, n);
    at_ += n;
  }
  bool AtEnd() const { return ok_ && at_ == bytes_.size(); }

 private:
  uint32_t Count() {
    uint32_t n = U32();
    // Checked before the caller allocates, so a damaged count cannot ask for billions of elements;
    // exactly 4194304 still passes.
    if (n > kMaxCount) ok_ = false;
    return n;
  }
  const std::string& bytes_;
  size_t at_ = 0;
  bool ok_ = true;
};

void WriteMesh(Writer& w, const MeshData& m) {
  w.Array(m.positions);
  w.Array(m.normals);
  w.Array(m.uvs);
  w.Array(m.indices);
  w.U32(m.boxProjectedUVs ? 1 : 0);
}

MeshData ReadMesh(Reader& r) {
  MeshData m;
  m.positions = r.Array<Vec3>();
  m.normals = r.Array<Vec3>();
  m.uvs = r.Array<Vec2>();
  m.indices = r.Array<uint32_t>();
  m.boxProjectedUVs = r.U32() != 0;
  return m;
}

// Everything the rest of the engine relies on: indices in range, one weight
// set per vertex, bones and materials that exist.
bool Plausible(const SculptedFigure& f) {
  if (!f.surface.IsValid() || !f.farSurface.IsValid()) return false;
  std::vector<SculptedPiece> all = f.pieces;
  all.insert(all.end(), f.farPieces.begin(), f.farPieces.end());
  for (const SculptedPiece& p : all) {
    if (!p.mesh.IsValid() || p.bones.size() != p.mesh.vertexCount() || p.weights.size() != p.mesh.vertexCount())
      return false;
    if (p.material < 0 || static_cast<size_t>(p.material) >= f.materials.size()) return false;
    // Slots with no weight may hold any bone number, because skinning skips them.
    for (size_t v = 0; v < p.bones.size(); ++v)
      for (size_t k = 0; k < 4; ++k)
        if (p.weights[v][k] > 0.0f && p.bones[v][k] >= f.bones.size()) return false;
  }
  return true;
}

}  // namespace

std::string FigureFileName(const std::string& description) {
  uint64_t h = 1469598103934665603ull;
  // Each byte is xored in and multiplied, wrapping at 64 bits; unsigned char keeps bytes above 127
  // from sign-extending. Two descriptions may share a name, which is why the file also holds the
  // full description for LoadFigure to compare.
  for (unsigned char c : description) h = (h ^ c) * 1099511628211ull;
  char name[40];
  std::snprintf(name, sizeof name, "figure-%016llx.bin", static_cast<unsigned long long>(h));
  return name;
}

bool SaveFigure(const std::string& path, const std::string& description, const SculptedFigure& f,
                std::string& error) {
  Writer w;
  w.Raw(kMagic, sizeof kMagic);
  w.U32(kFormat);
  w.Text(description);
  w.U32(static_cast<uint32_t>(f.bones.size()));
  for (const auto& b : f.bones) w.Text(b);
  w.U32(static_cast<uint32_t>(f.materials.size()));
  for (const auto& m : f.materials) w.Text(m);
  for (const auto* set : {&f.pieces, &f.farPieces}) {
    WriteMesh(w, set == &f.pieces ? f.surface : f.farSurface);
    w.U32(static_cast<uint32_t>(set->size()));
    for (const SculptedPiece& p : *set) {
      w.U32(static_cast<uint32_t>(p.material));
      WriteMesh(w, p.mesh);
      w.Array(p.bones);
      w.Array(p.weights);
    }
  }
  w.F64(f.buildMilliseconds);
  w.F64(f.extractMilliseconds);
  w.F64(f.simplifyMilliseconds);
  w.U32(static_cast<uint32_t>(f.extractedTriangles));

  std::error_code ec;
  std::filesystem::path target(path);
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  // A name of its own, so two programs writing the same figure never mix their bytes.
  std::string temp = path + ".tmp" + std::to_string(std::random_device{}());
  {
    // The inner block closes the stream before the rename below.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(w.bytes().data(), static_cast<std::streamsize>(w.bytes().size()));
    if (!out.good()) {
      error = "cannot write " + temp + " (is the data folder writable?)";
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    error = "cannot replace " + path + ": " + ec.message();
    // The message is already built, since remove writes its own result into ec.
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

bool LoadFigure(const std::string& path, const std::string& description, SculptedFigure& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  std::string bytes = buffer.str();
  Reader r(bytes);
  char magic[sizeof kMagic] = {};
  r.Raw(magic, sizeof magic);
  if (!r.ok() || std::memcmp(magic, kMagic, sizeof kMagic) != 0 || r.U32() != kFormat) return false;
  // Compared before the meshes are read, so a file for another model is turned away cheaply.
  if (r.Text() != description || !r.ok()) return false;
  SculptedFigure f;
  uint32_t bones = r.U32();
  // The weights address a bone with one byte, so 256 names (0 to 255) is the most a figure can
  // use; the check below refuses larger counts.
  for (uint32_t i = 0; r.ok() && i < bones && i < 256; ++i) f.bones.push_back(r.Text());
  uint32_t materials = r.U32();
  for (uint32_t i = 0; r.ok() && i < materials && i < 256; ++i) f.materials.push_back(r.Text());
  if (bones > 256 || materials > 256) return false;
  for (auto* set : {&f.pieces, &f.farPieces}) {
    (set == &f.pieces ? f.surface : f.farSurface) = ReadMesh(r);
    uint32_t pieces = r.U32();
    if (pieces > 256) return false;
    for (uint32_t i = 0; r.ok() && i < pieces; ++i) {
      SculptedPiece p;
      p.material = static_cast<int>(r.U32());
      p.mesh = ReadMesh(r);
      p.bones = r.Array<std::array<uint8_t, 4>>();
      p.weights = r.Array<std::array<float, 4>>();
      set->push_back(std::move(p));
    }
  }
  f.buildMilliseconds = r.F64();
  f.extractMilliseconds = r.F64();
  f.simplifyMilliseconds = r.F64();
  f.extractedTriangles = r.U32();
  // A failed read in the meshes or timings is caught here, as are leftover bytes. Only then is out
  // assigned, so a refused file leaves it alone.
  if (!r.AtEnd() || !Plausible(f)) return false;
  out = std::move(f);
  return true;
}

}  // namespace engine
