// Reading and writing the save: a 64 KB save file (the game's six values and
// members other programs left in it) opened for reading, and a full save.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/device/AppInfo.h"
#include "platform/save/SaveFile.h"

namespace {

// A data folder holding saves/save.txt.json of about `bytes` bytes.
std::string MakeSave(size_t bytes) {
  std::string dir = (std::filesystem::temp_directory_path() / "ridora-bench-save").string();
  std::filesystem::create_directories(dir + "/saves");
  engine::AppInfo::SetDataDir(dir);
  std::string text =
      R"({"Sensitivity": 0.4, "Level": 2, "Achievement1": 1, "Achievement2": 0, "Achievement3": 1, "Achievement4": 0)";
  for (int i = 0; text.size() < bytes - 64; ++i)
    text += ", \"Extra" + std::to_string(i) + "\": {\"note\": \"kept by another program\", \"n\": [" +
            std::to_string(i) + ", 2.5, true]}";
  text += "}";
  std::ofstream(platform::SaveFile::PathOf("save.txt"), std::ios::trunc) << text;
  return dir;
}

void BM_LoadSave64KB(benchmark::State& state) {
  std::string dir = MakeSave(64 * 1024);
  for (auto _ : state) {
    auto reader = platform::SaveFile::OpenReader("save.txt");
    benchmark::DoNotOptimize(reader.ReadText("Level"));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 64 * 1024);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadSave64KB)->Unit(benchmark::kMicrosecond);

void BM_SaveOver64KB(benchmark::State& state) {
  std::string dir = MakeSave(64 * 1024);
  for (auto _ : state) {
    auto writer = platform::SaveFile::OpenWriter("save.txt");
    writer.Write("Level", 3);
    writer.Commit();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveOver64KB)->Unit(benchmark::kMicrosecond);

// The same text parsed straight into each document type, without the bounds.
template <class J>
void BM_ParseOnly(benchmark::State& state) {
  std::string dir = MakeSave(64 * 1024);
  std::ifstream in(platform::SaveFile::PathOf("save.txt"));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (auto _ : state) benchmark::DoNotOptimize(J::parse(text));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ParseOnly<nlohmann::ordered_json>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseOnly<nlohmann::json>)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
