#pragma once
// The policy dialog: an HTML page read as text (HtmlText) and shown in pages
// that fit its "Body" rectangle, headings larger, list items indented, and
// every link a button that opens it in the browser (http and https only).
// "Previous" / "Next" turn the pages, "Close" closes the dialog and reports
// button 0. Made by DeviceUtils::ShowPrivacy.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "platform/device/HtmlText.h"

namespace platform {

class PolicyDialog : public engine::Behaviour {
 public:
  using Listener = std::function<void(int button)>;

  // Fills the dialog with the page and remembers who hears its buttons.
  void Open(const HtmlText& page, Listener listener);

  void NextPage();
  void PreviousPage();
  void ClosePolicy();

  int pageCount() const { return static_cast<int>(pages_.size()); }
  int page() const { return page_; }
  // Links of the page shown now, in order.
  std::vector<HtmlLink> LinksShown() const;

 private:
  struct Page {
    engine::Ref<engine::GameObject> root;
    std::vector<HtmlLink> links;
  };
  engine::GameObject* NewPage(engine::GameObject& body);
  void AddText(engine::GameObject& page, const std::string& text, int size, engine::Vec2 at, float width,
               float height, engine::Color color);
  void AddLink(engine::GameObject& page, const HtmlLink& link, engine::Vec2 at, float width, float height);
  void ShowPage(int index);

  std::vector<Page> pages_;
  int page_ = 0;
  Listener listener_;
};

}  // namespace platform
