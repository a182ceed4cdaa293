/*
 * Checks which page StoreLink reports, first by default and then from the "storeLink" setting, and
 * that Open() hands only web pages to the link spawner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/OpenLink.h"
#include "engine/device/Settings.h"
#include "game/world/StoreLink.h"

namespace {

TEST(StoreLinkTest, TheSettingChoosesThePageAndItOpensThroughTheSafeOpener) {
  EXPECT_EQ(game::StoreLink::Url(), "https://play.google.com/store/apps/details?id=com.ridora.escape");
  game::StoreLink::SetUrl("");
  engine::Settings::Set("storeLink", "https://store.example/ridora");
  EXPECT_EQ(game::StoreLink::Url(), "https://store.example/ridora");

  std::vector<std::string> opened;
  // Records the last argument instead of starting a program. The lambda refers to the local
  // vector, so it is removed again before the test ends.
  engine::SetLinkSpawner([&opened](const std::vector<std::string>& argv) {
    opened.push_back(argv.back());
    return true;
  });
  EXPECT_TRUE(game::StoreLink::Open());
  game::StoreLink::SetUrl("file:///etc/passwd");  // never opened: not a web page
  EXPECT_FALSE(game::StoreLink::Open());
  engine::SetLinkSpawner(nullptr);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/ridora"}));
}

}  // namespace
