/*
 * Covers three pieces that build on one another: the consent record kept in Preferences, the
 * parser that turns HTML into a flat list of text blocks, and the dialog that shows a packaged
 * policy page split into pages. The page is read on a worker thread, so the dialog exists only
 * some frames after ShowPrivacyPath returns. The page tests therefore run StepUntilRead between
 * that call and any look at the dialog.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/Log.h"
#include "engine/device/AppInfo.h"
#include "engine/device/OpenLink.h"
#include "engine/device/Preferences.h"
#include "engine/device/WebRequestSystem.h"
#include "engine/ui/Text.h"
#include "game/state/Constant.h"
#include "platform/device/HtmlText.h"
#include "platform/device/PolicyDialog.h"
#include "platform/device/Tools.h"
#include "tests/harness/Harness.h"

namespace {

using platform::HtmlBlock;
using platform::Tools;

// Passing true writes the record and passing false only asks. Either way the result tells whether
// a record existed before the call, which is why the first true still returns false.
TEST(PrivacyRecordTest, SubmitWritesTheRecordOnceAndReportsTheStateBefore) {
  EXPECT_EQ(game::Constant::IsPrivacyAgree, "com.ridora.escape_privacy");
  EXPECT_FALSE(Tools::isPrivacyAgree(false));
  // Asking must not create the key, or a mere query would count as consent on the next start.
  EXPECT_FALSE(engine::Preferences::HasKey(game::Constant::IsPrivacyAgree));
  EXPECT_FALSE(Tools::isPrivacyAgree(true)) << "the first agreement reports no record before it";
  EXPECT_TRUE(Tools::isPrivacyAgree(true));
  EXPECT_TRUE(Tools::isPrivacyAgree(false));
  // Flushed: a new run reads it from the file.
  EXPECT_TRUE(std::filesystem::exists(engine::Preferences::FilePath()));
  engine::Preferences::Reset();
  EXPECT_TRUE(Tools::isPrivacyAgree(false));
  EXPECT_EQ(engine::Preferences::GetInt(game::Constant::IsPrivacyAgree), 1);
}

TEST(PrivacyRecordTest, AssetsLocationIsAFileUrlOfTheContentFolder) {
  harness::Harness h;
  const std::string url = Tools::StreamingAssetsPath(h.world());
  // rfind with start position 0 can match only at index 0, so this is a prefix test that does not
  // search the rest of the string.
  ASSERT_EQ(url.rfind("file:///", 0), 0u) << url;
  EXPECT_TRUE(std::filesystem::exists(url.substr(7) + "/text_privacy.html")) << url;
}

TEST(HtmlTextTest, HeadingsParagraphsListsAndLinks) {
  const auto page = platform::ParseHtmlText(
      "<html><head><title> The  policy </title><style>p{}</style><script>x()</script></head><body>"
      "<h1>Top</h1><p>One\n   two <b>three</b><br>next line</p>"
      "<ul><li>first <a href='https://a.example/'>A</a></li><li>second<ol><li>inner</li></ol></li></ul>"
      "<p>unclosed <a href='mailto:x@y'></a><div>block</div></body>");
  EXPECT_EQ(page.title, "The policy");
  // The seven blocks are the heading, the first paragraph, three list items, the unclosed
  // paragraph and the div. The nested list ends the text of "second" and gives a block of its own.
  ASSERT_EQ(page.blocks.size(), 7u);
  EXPECT_EQ(page.blocks[0].kind, HtmlBlock::Kind::Heading);
  EXPECT_EQ(page.blocks[0].level, 1);
  // The line break in the source collapses with its spaces into one space, while the br tag
  // becomes a real newline.
  EXPECT_EQ(page.blocks[1].text, "One two three\nnext line");
  EXPECT_EQ(page.blocks[2].kind, HtmlBlock::Kind::ListItem);
  EXPECT_EQ(page.blocks[2].text, "\u2022 first A");
  ASSERT_EQ(page.blocks[2].links.size(), 1u);
  EXPECT_EQ(page.blocks[2].links[0].href, "https://a.example/");
  EXPECT_EQ(page.blocks[2].links[0].text, "A");
  EXPECT_EQ(page.blocks[3].text, "\u2022 second");
  // The inner list is ordered, so it counts from 1 instead of using a bullet, and its level 2 is
  // the nesting depth.
  EXPECT_EQ(page.blocks[4].text, "1. inner");
  EXPECT_EQ(page.blocks[4].level, 2);
  EXPECT_EQ(page.blocks[5].text, "unclosed");
  ASSERT_EQ(page.blocks[5].links.size(), 1u);
  EXPECT_EQ(page.blocks[5].links[0].text, "mailto:x@y") << "an empty link shows its address";
  EXPECT_EQ(page.blocks[6].text, "block");
}

TEST(HtmlTextTest, GarbageAndEmptyInputGiveNoBlocks) {
  EXPECT_TRUE(platform::ParseHtmlText("").blocks.empty());
  EXPECT_TRUE(platform::ParseHtmlText("<<<>>><script>alert(1)").title.empty());
  // 300 zero bytes with one 0xff among them, which is never valid in UTF-8. Only a normal return
  // is asked for; the resulting blocks are not checked.
  std::string binary(300, '\0');
  binary[5] = '\xff';
  EXPECT_NO_FATAL_FAILURE(platform::ParseHtmlText(binary));
}

class PolicyPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.LoadJson(R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}]}]})"));
  }
  // Frames until the page read on the worker thread has come back (at most 5 s).
  void StepUntilRead() {
    auto& requests = h.world().GetSystem<engine::WebRequestSystem>();
    for (int i = 0; i < 5000 && requests.pendingCount() > 0; ++i) {
      // Stepping advances game time only; the worker needs real time, hence the sleep.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      h.Step();
    }
    // One more frame after the queue is empty, so that objects made by the finished request are
    // stepped before a test looks at them.
    h.Step();
  }
  // Gives null when no dialog is open, so the tests can check for its absence as well.
  platform::PolicyDialog* Dialog() {
    engine::GameObject* o = h.Find("PolicyDialog");
    return o ? o->GetComponent<platform::PolicyDialog>() : nullptr;
  }
  harness::Harness h;
};

TEST_F(PolicyPageTest, PackagedPageOpensInTheDialogAndItsButtonReachesTheCallback) {
  // Close reports 0, so the start value must be something else to show that the callback ran.
  int pressed = -1;
  Tools::getInstance().ShowPrivacyPath(h.world(), "/text_privacy.html", [&](int b) { pressed = b; });
  StepUntilRead();
  platform::PolicyDialog* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(h.Get<engine::Text>("Title")->text, "Ridora privacy policy");
  ASSERT_GE(dialog->pageCount(), 2) << "the page is longer than one dialog page";
  EXPECT_FALSE(h.Find("Previous"));
  std::vector<std::string> opened;
  // Takes the place of starting a browser: the address is the last argument, and true reports a
  // successful start.
  engine::SetLinkSpawner([&](const std::vector<std::string>& argv) {
    opened.push_back(argv.back());
    return true;
  });
  std::vector<std::string> links;
  for (int p = 0; p < dialog->pageCount(); ++p) {
    for (const auto& l : dialog->LinksShown()) {
      links.push_back(l.href);
      for (const auto& o : h.world().objects()) {  // the link button alone carries its words
        // Objects that are dead or inactive are not on screen, so only the blocks of the current
        // page are compared.
        if (!o->Alive() || !o->activeInHierarchy() || o->name() != "Block") continue;
        EXPECT_EQ(o->GetComponent<engine::Text>()->text.find(l.text), std::string::npos)
            << "\"" << l.text << "\" twice on page " << p + 1;
      }
    }
    // Clicks just once, on the first page that has a link. After that the list is no longer empty,
    // which is why exactly one address is expected and it equals links[0].
    if (opened.empty() && !dialog->LinksShown().empty()) h.Click("Link");
    if (p + 1 < dialog->pageCount()) h.Click("Next");
  }
  EXPECT_EQ(links.size(), 3u);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], links[0]) << "the first link opens in the browser";
  // Pages count from 0, so the last of three would be page 2.
  EXPECT_EQ(dialog->page(), dialog->pageCount() - 1);
  EXPECT_FALSE(h.Find("Next")) << "no next page after the last";
  h.Click("Close");
  EXPECT_EQ(pressed, 0);
  EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(PolicyPageTest, MissingPageWarnsAndShowsNothing) {
  // Must exist before the request starts, so that the warning falls within the capture.
  engine::LogCapture log;
  bool called = false;
  Tools::getInstance().ShowPrivacyPath(h.world(), "/no_such_page.html", [&](int) { called = true; });
  StepUntilRead();
  EXPECT_TRUE(log.Contains("failed to read file file: "));
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_FALSE(called);
}

}  // namespace
