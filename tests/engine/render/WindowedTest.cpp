// The windowed loop end to end: a scene from content, a few frames in a real
// (offscreen) window, and the screenshot of the last one.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <fstream>

#include "engine/app/Application.h"
#include "engine/app/Windowed.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a content folder of its own with one small scene, and everything it writes by
// default lands below dir_, so TearDown can delete the lot.
class WindowedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders.
    dir_ = fs::temp_directory_path() / ("ridora_windowed_" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "scenes");
    fs::create_directories(dir_ / "resources");
    // The temporary stream closes at the end of this statement, so the scene is complete on disk
    // before a test loads it. The box is strongly red because the pixel checks rely on that.
    std::ofstream(dir_ / "scenes" / "redroom.json") << R"({
      "objects": [
        {"name": "Main Camera", "position": [0, 1, -4], "components": [{"type": "Camera", "depth": 0}]},
        {"name": "Look", "components": [{"type": "RenderSettings", "ambientColor": [0.2, 0.2, 0.2, 1]}]},
        {"name": "Box", "position": [0, 1, 0], "scale": [2, 2, 2],
         "components": [{"type": "MeshRenderer", "mesh": "box",
                         "material": {"color": [0.9, 0.1, 0.1, 1], "texture": "plaster"}}]},
        {"name": "Lamp", "position": [0, 2, -3],
         "components": [{"type": "Light", "lightType": "point", "range": 8, "intensity": 1.5}]}
      ]
    })";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The fixed seed and small window make runs repeatable and quick. Tests change only the fields
  // they are about.
  engine::AppOptions Options() {
    engine::AppOptions o;
    o.contentDir = dir_.string();
    o.dataDir = (dir_ / "data").string();
    o.scene = "redroom";
    o.seeded = true;
    o.seed = 1;
    o.windowWidth = 200;
    o.windowHeight = 150;
    return o;
  }

  fs::path dir_;
};

TEST_F(WindowedTest, RunsTheFramesAndSavesTheLastOneAsPng) {
  engine::AppOptions o = Options();
  o.frames = 3;
  o.screenshot = (dir_ / "shot.png").string();
  engine::Application app(o);
  EXPECT_EQ(engine::RunWindowed(app), 0);
  EXPECT_EQ(app.framesRun(), 3);

  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(o.screenshot.c_str(), &w, &h, &n, 4);
  ASSERT_NE(px, nullptr) << "no PNG at " << o.screenshot;
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 150);
  // stbi_load was asked for 4 channels, so a pixel is 4 bytes whatever the PNG holds. The centre
  // is (75 * 200 + 100) * 4 = 60400 bytes in.
  const unsigned char* centre = px + ((h / 2) * w + w / 2) * 4;
  EXPECT_GT(centre[0], 100);
  EXPECT_GT(centre[0], 2 * centre[1]);
  EXPECT_GT(centre[0], 2 * centre[2]);
  const unsigned char* corner = px;  // background beside the box
  EXPECT_LT(corner[0], 60);
  stbi_image_free(px);
}

TEST_F(WindowedTest, FailsClearlyForAMissingSceneOrAnUnwritableScreenshot) {
  engine::AppOptions o = Options();
  o.frames = 1;
  o.scene = "no_such_scene";
  engine::Application missing(o);
  EXPECT_EQ(engine::RunWindowed(missing), 1);

  // The scene is valid again, so the missing folder in the screenshot path is what must cause the
  // failure.
  o.scene = "redroom";
  o.screenshot = (dir_ / "no" / "such" / "folder" / "shot.png").string();
  engine::Application unwritable(o);
  EXPECT_EQ(engine::RunWindowed(unwritable), 1);
}

TEST_F(WindowedTest, SandboxSceneShowsItsLitRoom) {
  engine::AppOptions o = Options();
  o.contentDir = RIDORA_SOURCE_CONTENT_DIR;
  o.scene = "sandbox";
  o.frames = 2;
  o.windowWidth = 320;
  o.windowHeight = 180;
  o.screenshot = (dir_ / "sandbox.png").string();
  // Setting the variable keeps the picture, since TearDown deletes everything in dir_.
  if (const char* keep = std::getenv("RIDORA_SANDBOX_SHOT")) o.screenshot = keep;
  engine::Application app(o);
  ASSERT_EQ(engine::RunWindowed(app), 0);
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(o.screenshot.c_str(), &w, &h, &n, 4);
  ASSERT_NE(px, nullptr);
  // Many distinct colours: textures, lights and fog, not a flat fill.
  std::set<int> colours;
  // Red, green and blue are packed into one integer so the set can count distinct colours: (200,
  // 16, 8) becomes 0xC81008. Alpha is left out.
  for (int i = 0; i < w * h; ++i) colours.insert(px[i * 4] << 16 | px[i * 4 + 1] << 8 | px[i * 4 + 2]);
  EXPECT_GT(colours.size(), 500u);
  stbi_image_free(px);
}

}  // namespace
