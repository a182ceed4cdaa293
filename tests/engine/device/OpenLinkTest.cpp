/*
 * Checks which links OpenLink accepts and the exact command it would start for them. Each test
 * installs a RecordingSpawner, which stores the argument list and returns a chosen result, so no
 * browser opens. Accepted links must reach the spawner unchanged, and refused ones must not reach
 * it at all.
 */
#include "engine/device/OpenLink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

// Records what would have been started instead of starting a browser.
struct RecordingSpawner {
  std::vector<std::vector<std::string>> started;
  bool succeed = true;
  void Install() {
    // The lambda reads succeed when it is called, so a test may set it before or after Install.
    engine::SetLinkSpawner([this](const std::vector<std::string>& argv) {
      started.push_back(argv);
      return succeed;
    });
  }
};

TEST(OpenLink, OpensHttpAndHttpsWithXdgOpenAndNoShell) {
  RecordingSpawner spawner;
  spawner.Install();
  const char* links[] = {
      "https://play.google.com/store/apps/details?id=com.ridora.escape",
      "http://example.com/a;b&c|d$(e)`f`",  // passed as one argument, never parsed by a shell
      "HTTPS://EXAMPLE.COM/",
  };
  for (const char* link : links) {
    EXPECT_TRUE(engine::OpenLink(link)) << link;
  }
  // This must be an ASSERT, because the loop below indexes started up to 2.
  ASSERT_EQ(spawner.started.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(spawner.started[i], (std::vector<std::string>{"xdg-open", links[i]}));
  }
}

TEST(OpenLink, RefusesAndLogsEverythingElse) {
  RecordingSpawner spawner;
  spawner.Install();
  // Besides foreign schemes, the list holds links without a host, with a space or line break, with
  // a leading dash, and with a scheme that merely begins like http.
  const char* refused[] = {
      "file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/", "mailto:a@b.c",
      "rm -rf ~",           "",                    "http://",            "https:///path",
      "-https://x.com",     "https://x.com/a b",   "https://x.com/\n--help", "httpsx://x.com",
      "market://details?id=com.ridora.escape",
  };
  for (const char* link : refused) {
    engine::LogCapture log;
    EXPECT_FALSE(engine::OpenLink(link)) << link;
    EXPECT_TRUE(log.Contains("refused")) << link;
  }
  EXPECT_TRUE(spawner.started.empty());
}

TEST(OpenLink, ReportsAnOpenerThatCannotStart) {
  RecordingSpawner spawner;
  spawner.succeed = false;
  spawner.Install();
  EXPECT_FALSE(engine::OpenLink("https://example.com/"));
  // The opener was tried exactly once; a failed start is reported, not repeated.
  EXPECT_EQ(spawner.started.size(), 1u);
}

}  // namespace
