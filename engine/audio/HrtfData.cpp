#include "engine/audio/HrtfData.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <unistd.h>

#include "engine/core/ProcessEnvironment.h"

namespace engine::hrtf {

namespace {

constexpr char kMagic[] = "MinPHR02";
constexpr size_t kMagicSize = 8;
constexpr int kTaper = 4;  // taps faded out at the cut
constexpr char kName[] = "ridora-short-48000";

// The layout of a MinPHR02 set: header, then every filter (taps × channels
// samples), then the delays.
struct Layout {
  size_t filters = 0;       // measured directions
  size_t sampleBytes = 0;   // 2 or 3
  size_t channels = 0;      // 1 (left ear only, mirrored) or 2
  size_t taps = 0;
  size_t coefficients = 0;  // where the filters start
  size_t delays = 0;        // where the delays start
};

bool Parse(const std::vector<uint8_t>& d, Layout& l) {
  if (d.size() < 16 || std::string(d.begin(), d.begin() + kMagicSize) != kMagic) return false;
  const uint8_t sampleType = d[12], channelType = d[13], taps = d[14], fields = d[15];
  if (sampleType > 1 || channelType > 1 || taps == 0 || fields == 0) return false;
  l.sampleBytes = sampleType == 0 ? 2 : 3;
  l.channels = channelType == 0 ? 1 : 2;
  l.taps = taps;
  size_t at = 16;
  for (uint8_t f = 0; f < fields; ++f) {
    if (at + 3 > d.size()) return false;
    const uint8_t elevations = d[at + 2];
    at += 3;
    if (elevations == 0 || at + elevations > d.size()) return false;
    for (uint8_t e = 0; e < elevations; ++e) l.filters += d[at + e];
    at += elevations;
  }
  l.coefficients = at;
  l.delays = at + l.filters * l.taps * l.channels * l.sampleBytes;
  return l.filters > 0 && l.delays + l.filters * l.channels == d.size();
}

int32_t ReadSample(const uint8_t* p, size_t bytes) {
  int32_t v = p[0] | (p[1] << 8);
  if (bytes == 3) v |= p[2] << 16;
  const int bits = 8 * static_cast<int>(bytes);
  if (v & (1 << (bits - 1))) v -= 1 << bits;
  return v;
}

void WriteSample(uint8_t* p, size_t bytes, int32_t v) {
  for (size_t b = 0; b < bytes; ++b) p[b] = static_cast<uint8_t>((v >> (8 * b)) & 0xff);
}

// The cache folder for the short set; empty when there is no home to put it in.
std::filesystem::path CacheDir() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache && cache[0] == '/') return std::filesystem::path(cache) / "ridora" / "hrtf";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::filesystem::path(home) / ".cache" / "ridora" / "hrtf";
  return {};
}

// The installed set at the output rate, where the library looks for it.
std::vector<uint8_t> ReadInstalledSet() {
  std::vector<std::filesystem::path> dirs;
  if (const char* home = std::getenv("XDG_DATA_HOME"); home && home[0] == '/') dirs.emplace_back(home);
  const char* data = std::getenv("XDG_DATA_DIRS");
  std::string list = data && data[0] ? data : "/usr/local/share:/usr/share";
  for (size_t start = 0; start <= list.size();) {
    size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    if (end > start && list[start] == '/') dirs.emplace_back(list.substr(start, end - start));
    start = end + 1;
  }
  for (const auto& dir : dirs) {
    std::ifstream in(dir / "openal" / "hrtf" / "default-48000.mhr", std::ios::binary);
    if (in) return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  return {};
}

// Writes `bytes` to `path` whole or not at all (other processes may be reading it).
bool WriteWhole(const std::filesystem::path& path, const std::string& bytes) {
  const std::filesystem::path temp = path.string() + "." + std::to_string(getpid());
  std::error_code ec;
  std::ofstream out(temp, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();  // a full disk may only show when the last bytes go out
  if (!out) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) std::filesystem::remove(temp, ec);
  return !ec;
}

bool SameContent(const std::filesystem::path& path, const std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string have{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return have == bytes;
}

bool Put(const std::filesystem::path& path, const std::string& bytes) {
  return SameContent(path, bytes) || WriteWhole(path, bytes);
}

}  // namespace

std::vector<uint8_t> Shorten(const std::vector<uint8_t>& data, int taps) {
  Layout l;
  if (taps <= kTaper || !Parse(data, l) || static_cast<size_t>(taps) >= l.taps) return {};
  const size_t newTaps = static_cast<size_t>(taps);
  std::vector<uint8_t> out(data.begin(), data.begin() + static_cast<long>(l.coefficients));
  out[14] = static_cast<uint8_t>(newTaps);
  const size_t frame = l.channels * l.sampleBytes;  // one tap of every channel
  for (size_t f = 0; f < l.filters; ++f) {
    const uint8_t* filter = data.data() + l.coefficients + f * l.taps * frame;
    const size_t start = out.size();
    out.insert(out.end(), filter, filter + newTaps * frame);
    // A raised-cosine taper over the last taps kept.
    for (size_t t = newTaps - kTaper; t < newTaps; ++t) {
      const double x = static_cast<double>(t - (newTaps - kTaper) + 1) / (kTaper + 1);
      const double gain = 0.5 * (1.0 + std::cos(3.14159265358979 * x));
      for (size_t c = 0; c < l.channels; ++c) {
        uint8_t* p = out.data() + start + t * frame + c * l.sampleBytes;
        WriteSample(p, l.sampleBytes, static_cast<int32_t>(std::lround(ReadSample(p, l.sampleBytes) * gain)));
      }
    }
  }
  out.insert(out.end(), data.begin() + static_cast<long>(l.delays), data.end());
  return out;
}

std::string Install() {
  static const std::string name = [] {
    // A player who points the library at a configuration file of their own keeps
    // it (and the full set). Ours is read after the system's and the user's
    // usual files: its filter folder and "no sound card drivers" win over
    // theirs, which is right for a renderer that only ever mixes into memory.
    if (std::getenv("ALSOFT_CONF")) return std::string();
    const std::filesystem::path dir = CacheDir();
    if (dir.empty() || dir.string().find(',') != std::string::npos) return std::string();  // a list, to the library
    const std::vector<uint8_t> set = Shorten(ReadInstalledSet(), kTaps);
    if (set.empty()) return std::string();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return std::string();
    const std::filesystem::path file = dir / (std::string(kName) + ".mhr");
    const std::filesystem::path conf = dir / "alsoft.conf";
    // The trailing comma keeps the library's own folders in the search too.
    // We only ever render through the library's loopback device: none of its
    // sound card drivers is loaded (they cost 3 MB and connect to sound servers).
    const std::string config = "[general]\nhrtf-paths = " + dir.string() + ",\ndrivers = null\n";
    if (!Put(file, std::string(set.begin(), set.end())) || !Put(conf, config)) return std::string();
    if (!ProcessEnvironment::SetForLibraries("ALSOFT_CONF", conf.string())) return std::string();
    return std::string(kName);
  }();
  return name;
}

}  // namespace engine::hrtf
