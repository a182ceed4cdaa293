// The head-related filters handed to the renderer: the installed set cut short,
// and the renderer really using it.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/HrtfData.h"

using namespace engine;

namespace {

// A small set in the library's format: 24-bit samples, left ear only, one
// field of two elevations (one and two directions), `taps` taps each.
std::vector<uint8_t> Set(int taps) {
  std::vector<uint8_t> d = {'M', 'i', 'n', 'P', 'H', 'R', '0', '2', 0x80, 0xbb, 0, 0, 1, 0,
                            static_cast<uint8_t>(taps), 1, 0x78, 0x05, 2, 1, 2};
  for (int f = 0; f < 3; ++f)
    for (int t = 0; t < taps; ++t) {
      const int32_t v = (f + 1) * 100000 - t * 1000;  // every tap tells its direction and place
      d.push_back(static_cast<uint8_t>(v & 0xff));
      d.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
      d.push_back(static_cast<uint8_t>((v >> 16) & 0xff));
    }
  for (uint8_t delay : {3, 17, 33}) d.push_back(delay);
  return d;
}

int32_t Tap(const std::vector<uint8_t>& d, int filter, int tap, int taps) {
  const size_t at = 21 + 3 * static_cast<size_t>(filter * taps + tap);
  int32_t v = d[at] | (d[at + 1] << 8) | (d[at + 2] << 16);
  return v & 0x800000 ? v - 0x1000000 : v;
}

}  // namespace

TEST(HrtfData, ShortenKeepsTheHeaderTheDelaysAndTheFirstTapsAndTapersTheCut) {
  const std::vector<uint8_t> full = Set(32);
  const std::vector<uint8_t> cut = hrtf::Shorten(full, 16);
  ASSERT_EQ(cut.size(), 21u + 3 * 16 * 3 + 3);
  EXPECT_EQ(cut[14], 16);
  EXPECT_TRUE(std::equal(full.begin(), full.begin() + 14, cut.begin()));
  EXPECT_TRUE(std::equal(full.end() - 3, full.end(), cut.end() - 3));  // the delays between the ears
  for (int f = 0; f < 3; ++f) {
    SCOPED_TRACE(f);
    for (int t = 0; t < 12; ++t) EXPECT_EQ(Tap(cut, f, t, 16), Tap(full, f, t, 32));
    // The last four fade towards zero, each below the untouched tap.
    for (int t = 12; t < 16; ++t) {
      EXPECT_LT(Tap(cut, f, t, 16), Tap(full, f, t, 32));
      EXPECT_LT(Tap(cut, f, t, 16), Tap(cut, f, t - 1, 16));
      EXPECT_GT(Tap(cut, f, t, 16), 0);
    }
  }
}

TEST(HrtfData, ShortenRefusesWhatItCannotReadOrNeedNotCut) {
  std::vector<uint8_t> badMagic = Set(32);
  badMagic[7] = '1';
  std::vector<uint8_t> truncated = Set(32);
  truncated.pop_back();
  std::vector<uint8_t> longer = Set(32);
  longer.push_back(0);
  EXPECT_TRUE(hrtf::Shorten(badMagic, 16).empty());
  EXPECT_TRUE(hrtf::Shorten(truncated, 16).empty());
  EXPECT_TRUE(hrtf::Shorten(longer, 16).empty());
  EXPECT_TRUE(hrtf::Shorten({}, 16).empty());
  EXPECT_TRUE(hrtf::Shorten(Set(16), 16).empty());  // nothing to cut
}

TEST(HrtfData, TheRendererFiltersWithTheShortSet) {
  AudioDevice::SetHrtf(true);
  ASSERT_TRUE(AudioDevice::Start());
  ASSERT_TRUE(AudioDevice::hrtfActive()) << "the HRTF data set (package libopenal-data) is missing";
  EXPECT_EQ(AudioDevice::hrtfDataSet(), hrtf::Install());
  EXPECT_EQ(AudioDevice::hrtfDataSet(), "ridora-short-48000");
}
