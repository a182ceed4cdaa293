/*
 * Serves adverts from the ad configuration, with pictures supplied by the game or fetched from the
 * web, and draws them as interface panels. HouseAdSdk creates units whose data sits in a shared
 * UnitState; queued events, ticks and web answers hold it weakly, so they lapse once the unit is
 * gone. Load finds a creative and reports through the queue of the world's HouseAdSystem or, after
 * a download, straight from the web callback. Show builds a panel; an interstitial also stops game
 * time and adds its own camera until Close undoes both.
 */
#include "platform/ads/HouseAdSdk.h"

#include <stb_image.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/OpenLink.h"
#include "engine/device/WebRequestSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyBinding.h"
#include "engine/ui/NavigationGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/PictureAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Text.h"
#include "platform/device/AdConfig.h"
#include "platform/device/Panels.h"

namespace platform {

namespace {

// A function-local static is built on first use, so it does not depend on the order in which
// globals are initialised.
HousePictureSource& PictureSource() {
  static HousePictureSource source;
  return source;
}

const bool kReset = engine::ProcessState::RegisterReset("platform::HouseAdSdk", [] { PictureSource() = nullptr; });

// A text shorter than the prefix simply compares unequal, because substr stops at its end.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Events waiting for the next frame, the units alive (for automatic refresh)
// and the pictures drawn once.
class HouseAdSystem : public engine::System {
 public:
  explicit HouseAdSystem(engine::World& world) : System(world) {}

  void Post(std::function<void()> event) { posted_.push_back(std::move(event)); }
  void Track(std::function<bool(float)> tick) { ticks_.push_back(std::move(tick)); }

  void EarlyUpdate() override {
    // The queue is emptied before the events run, so an event that posts another, such as a
    // listener calling Load again, neither disturbs this loop nor gets its answer in the same
    // frame.
    auto due = std::exchange(posted_, {});
    for (auto& event : due) event();
  }

  void Update() override {
    // Unscaled time keeps refresh running while an open interstitial holds the time scale at 0.
    float dt = world().time().unscaledDeltaTime;
    // A tick answers false once its unit is gone; units made meanwhile join next frame.
    auto due = std::exchange(ticks_, {});
    std::vector<std::function<bool(float)>> live;
    for (auto& tick : due)
      if (tick(dt)) live.push_back(std::move(tick));
    for (auto& added : ticks_) live.push_back(std::move(added));
    ticks_ = std::move(live);
  }

  // Asks the source once per name and shares the result between units. A failure is not stored, so
  // a later load asks again; null means no source, a refusal or an empty picture.
  std::shared_ptr<const engine::Picture> HousePicture(const std::string& name) {
    if (auto it = houses_.find(name); it != houses_.end()) return it->second;
    auto picture = std::make_shared<engine::Picture>();
    if (!PictureSource() || !PictureSource()(name, *picture) || picture->empty()) return nullptr;
    houses_[name] = picture;
    return picture;
  }

  // Set by ShowInterstitial and cleared by EndPause; it keeps a second interstitial in the same
  // world from opening over the first.
  bool interstitialOnScreen = false;

 private:
  std::vector<std::function<void()>> posted_;
  std::vector<std::function<bool(float)>> ticks_;
  std::map<std::string, std::shared_ptr<const engine::Picture>> houses_;
};

HouseAdSystem& System(engine::World& world) { return world.GetSystem<HouseAdSystem>(); }

void OpenAdLink(const std::string& link) {
  if (link.empty()) return;
  if (!StartsWith(link, "https://")) {
    engine::Log::Warn("Ad link \"" + link + "\" is not an https:// address; it is not opened.");
    return;
  }
  engine::OpenLink(link);
}

// The count-down and close button of a shown interstitial.
class HouseInterstitialPanel : public engine::Behaviour {
 public:
  std::function<void()> onClose;
  engine::Ref<engine::GameObject> closeButton;
  engine::Ref<engine::GameObject> countdown;
  // Seconds before the advert may be closed, counted in unscaled time because the game clock is
  // stopped.
  float left = HouseAdSdk::kCloseDelaySeconds;

  void Update() override {
    // Comes before the early return, so a pointer the game locks again after the count-down is
    // freed too.
    FreePointer();
    if (left <= 0) return;
    left -= time().unscaledDeltaTime;
    // Cutting off the fraction and adding 1 keeps the number above zero until the end: 4.2 s left
    // reads "Close in 5" and 0.3 s reads "Close in 1".
    if (auto* text = countdown ? countdown->GetComponent<engine::Text>() : nullptr)
      text->text = left > 0 ? "Close in " + std::to_string(static_cast<int>(left) + 1) : "";
    if (left <= 0 && closeButton) closeButton->SetActive(true);
  }

  void Close() {
    if (left > 0) return;  // the button is not there yet
    // Locks the pointer again only if FreePointer released it; a game that had it free keeps it
    // free.
    if (auto* input = world().FindSystem<engine::InputSystem>(); input && std::exchange(freedPointer_, false))
      input->SetPointerLocked(true);
    // The callback is taken out before it runs, so a click and a key in the same frame close the
    // advert once. The empty onClose also tells FreePointer to leave the pointer locked.
    if (auto done = std::exchange(onClose, nullptr)) done();
  }

 private:
  // A game that holds the pointer locked (for looking round) would have the click land in the
  // middle of the screen, never on the close button: the pointer is free while the ad is open and
  // locked again on close.
  void FreePointer() {
    auto* input = world().FindSystem<engine::InputSystem>();
    if (!onClose || !input || !input->pointerLocked()) return;  // closed: it goes this frame
    input->SetPointerLocked(false);
    freedPointer_ = true;
  }

  bool freedPointer_ = false;
};

// Everything a unit knows, held apart from the unit so that a delayed callback can find out
// whether the unit still exists before touching it.
struct UnitState {
  engine::World* world = nullptr;
  AdUnit* owner = nullptr;  // null once the unit object is gone
  std::string network;
  AdFormat format = AdFormat::Banner;
  std::string unitId;
  AdPosition position;
  engine::Ref<engine::GameObject> holder;
  bool attached = false;

  AdRequest request;
  unsigned serial = 0;  // the load in progress; older answers are dropped
  bool loaded = false;
  // Real time since startup at the moment of success; IsLoaded measures the advert's age from it.
  double loadedAt = 0;
  AdCreative creative;
  std::shared_ptr<const engine::Picture> picture;

  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::GameObject> view;  // the interstitial's own camera
  // Set by ShowView and cleared by HideView. DropPanel leaves it alone, which is how a finished
  // load or a new holder knows to rebuild the view.
  bool visible = false;
  bool autoRefresh = false;
  float refreshLeft = HouseAdSdk::kRefreshSeconds;
  // The time scale found when the interstitial opened; a game running at 0.5 goes back to 0.5.
  float pausedScale = 1.0f;
  bool pausing = false;
};

using StatePtr = std::shared_ptr<UnitState>;
using WeakState = std::weak_ptr<UnitState>;

// Completes the canvas name of a view: network "admob" with a banner gives "admobBanner".
const char* FormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "Banner";
    case AdFormat::MediumRectangle: return "MRec";
    case AdFormat::Interstitial: return "Interstitial";
  }
  return "Ad";
}

engine::Vec2 ViewSize(AdFormat format) {
  if (format == AdFormat::MediumRectangle) return {kMRecWidth, kMRecHeight};
  return {kBannerWidth, kBannerHeight};
}

// The view's rectangle in pixels for its position.
void PlaceView(engine::GameObject& ad, AdFormat format, AdPosition position) {
  auto* rect = ad.GetComponent<engine::RectTransform>();
  rect->sizeDelta = ViewSize(format);
  switch (position.anchor) {
    case AdPosition::Anchor::Bottom:
      // Both anchors and the pivot share one point, here the bottom middle, so a zero offset puts
      // the view against that edge.
      rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.0f};
      rect->anchoredPosition = {0, 0};
      break;
    case AdPosition::Anchor::Center:
      rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
      rect->anchoredPosition = {0, 0};
      break;
    case AdPosition::Anchor::FromTop:
      rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 1.0f};
      // The offset is negated because y grows upwards: a position of 100 puts the view's top edge
      // 100 below the screen's.
      rect->anchoredPosition = {0, -static_cast<float>(position.y)};
      break;
  }
}

void AddCreative(engine::World& world, engine::GameObject& ad, const UnitState& s, int titleSize, float titleHeight) {
  using namespace panels;
  // Copied for the listener, since a later load can replace the creative while this panel still
  // stands.
  const std::string link = s.creative.link;
  // Only a click opens the link: the keys' focus never rests on the advert.
  engine::Button* button = AddButton(ad);
  button->navigable = false;
  button->AddListener([link] { OpenAdLink(link); });
  if (s.picture) {
    engine::GameObject* picture = Fill(world, "Picture", ad.transform());
    auto* raw = picture->AddComponent<engine::RawImage>();
    raw->picture = s.picture;
    // Lets clicks pass through to the button on the parent.
    raw->raycastTarget = false;
  }
  if (!s.creative.title.empty()) {
    engine::GameObject* strip =
        Rect(world, "Title", ad.transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, titleHeight});
    AddImage(*strip, {0, 0, 0, 0.55f}, {}, false);
    AddText(*Fill(world, "Text", strip->transform(), 4), s.creative.title, titleSize, "MiddleCenter");
  }
  engine::GameObject* badge = Rect(world, "AdBadge", ad.transform(), {0, 1}, {0, 1}, {0, 1}, {0, 0},
                                   {titleSize * 1.6f, titleSize * 1.1f});
  AddImage(*badge, {0.95f, 0.75f, 0.1f, 1}, {}, false);
  AddText(*Fill(world, "Text", badge->transform()), "Ad", titleSize * 3 / 4, "MiddleCenter", {0, 0, 0, 1});
}

void BuildView(UnitState& s) {
  engine::World& world = *s.world;
  engine::Transform* parent = s.holder ? &s.holder->transform() : nullptr;
  engine::GameObject* root = panels::Canvas(world, s.network + FormatName(s.format), HouseAdSdk::kViewSortingOrder,
                                            true, parent);
  engine::GameObject* ad = panels::Rect(world, "Ad", root->transform(), {}, {}, {}, {}, {});
  PlaceView(*ad, s.format, s.position);
  panels::AddImage(*ad, {0.06f, 0.06f, 0.08f, 1});
  AddCreative(world, *ad, s, s.format == AdFormat::Banner ? 16 : 20, s.format == AdFormat::Banner ? 20.0f : 36.0f);
  // A view under a holder shares its parent's life; one standing alone has to be kept explicitly
  // when the scene changes.
  if (!parent) world.DontDestroyOnLoad(root);
  world.Register(root);
  s.panel = root;
}

// Removes the panel and, for an interstitial, its camera. The references are cleared at once, so a
// ShowView straight afterwards builds a new panel; with nothing built it does nothing.
void DropPanel(UnitState& s) {
  if (s.panel) s.world->Destroy(s.panel.Get());
  s.panel.Reset();
  if (s.view) s.world->Destroy(s.view.Get());
  s.view.Reset();
}

// While an interstitial is open it owns the view, as it does on a phone: a
// camera of its own that sees nothing takes over from the game's, so the
// scene under the ad is not drawn, the pointer reaches nothing in the world
// and the listener hears nothing of it.
engine::GameObject* TakeOverView(engine::World& world) {
  engine::GameObject* view = world.CreateObject("HouseInterstitialView");
  // Far below the scene, facing down, with a visible range of 0.01 to 0.02 units: nothing of the
  // game falls inside it. The very high depth ranks it over the game's cameras.
  view->transform().SetPosition({0, -1.0e6f, 0});
  view->transform().SetLocalEulerAngles({90, 0, 0});
  auto* camera = view->AddComponent<engine::Camera>();
  camera->depth = 1.0e6f;
  camera->nearClipPlane = 0.01f;
  camera->farClipPlane = 0.02f;
  camera->backgroundColor = {0, 0, 0, 1};
  world.DontDestroyOnLoad(view);  // stays with the ad, whatever scene comes
  world.Register(view);
  return view;
}

void ShowView(UnitState& s) {
  // While a reload is under way or has failed, `loaded` is false but the earlier picture or title
  // is still there, so the view can go on showing it.
  if (!s.loaded && !s.picture && s.creative.title.empty()) return;  // nothing was ever loaded
  if (!s.panel) BuildView(s);
  s.panel->SetActive(true);
  s.visible = true;
}

void HideView(UnitState& s) {
  s.visible = false;
  // Switched off rather than destroyed, so the next Show can use the panel again.
  if (s.panel) s.panel->SetActive(false);
}

// Reached from both closing and the destructor. The flag makes a second call do nothing, so a time
// scale the game has set since then is not overwritten.
void EndPause(UnitState& s) {
  if (!s.pausing) return;
  s.pausing = false;
  s.world->time().timeScale = s.pausedScale;
  if (auto* sys = s.world->FindSystem<HouseAdSystem>()) sys->interstitialOnScreen = false;
}

}  // namespace

// ---- the unit object ---------------------------------------------------------

class HouseAdUnit : public AdUnit {
 public:
  HouseAdUnit(engine::World& world, std::string network, AdFormat format, std::string unitId, AdPosition position)
      : s_(std::make_shared<UnitState>()) {
    s_->world = &world;
    s_->owner = this;
    s_->network = std::move(network);
    s_->format = format;
    s_->unitId = std::move(unitId);
    s_->position = position;
    // The weak pointer lets the state die with the unit; the next Update then drops this tick from
    // the list.
    System(world).Track([w = WeakState(s_)](float dt) { return Tick(w, dt); });
  }

  ~HouseAdUnit() override {
    // Clearing the owner first turns away callbacks that still find the state. An interstitial
    // open at this point gives game time back but does not report onClosed.
    s_->owner = nullptr;
    EndPause(*s_);
    DropPanel(*s_);
  }

  AdFormat format() const override { return s_->format; }
  const std::string& unitId() const override { return s_->unitId; }

  void Load(const AdRequest& request) override {
    UnitState& s = *s_;
    s.request = request;
    s.loaded = false;
    // A new number makes answers to earlier loads stale: if load 1 is still downloading when load
    // 2 starts, the first answer no longer matches and is dropped.
    const unsigned serial = ++s.serial;
    std::optional<AdCreative> creative = AdCatalog::Find(s.unitId);
    if (!creative) return Fail(serial, "no ad for unit \"" + s.unitId + "\" in the ad configuration");
    const std::string image = creative->image;
    // An empty image is a valid text-only advert, not a failure.
    if (image.empty()) return Succeed(serial, *creative, nullptr, true);
    // The prefix is six characters long, so "house:car" asks the game for "car"; anything else is
    // fetched as an address.
    if (StartsWith(image, "house:")) {
      auto picture = System(*s.world).HousePicture(image.substr(6));
      if (!picture) return Fail(serial, "the game has no picture \"" + image.substr(6) + "\"");
      return Succeed(serial, *creative, picture, true);
    }
    Fetch(serial, *creative);
  }

  bool IsLoaded() const override {
    // Expiry is worked out on each call; the flag itself stays true on an expired advert.
    return s_->loaded && s_->world->time().realtimeSinceStartup - s_->loadedAt < HouseAdSdk::kExpirySeconds;
  }

  void Show() override {
    if (s_->format != AdFormat::Interstitial) return ShowView(*s_);
    ShowInterstitial();
  }

  void Hide() override {
    // An interstitial ignores this; its panel's Close ends it, which also restores game time and
    // the pointer.
    if (s_->format != AdFormat::Interstitial) HideView(*s_);
  }

  void SetPosition(AdPosition position) override {
    s_->position = position;
    // Without a panel the stored position is enough, as BuildView reads it later.
    if (s_->panel && s_->format != AdFormat::Interstitial)
      if (auto* ad = s_->panel->transform().Find("Ad")) PlaceView(ad->gameObject(), s_->format, position);
  }

  void SetAutoRefresh(bool on) override {
    s_->autoRefresh = on;
    // Each call starts a full interval again, even if refresh was already on.
    s_->refreshLeft = HouseAdSdk::kRefreshSeconds;
  }

  void AttachTo(engine::GameObject* holder) override {
    s_->holder = holder;
    // The parent is fixed when the canvas is built, so a new holder needs a new panel.
    DropPanel(*s_);
    if (s_->visible) ShowView(*s_);
  }

 private:
  static bool Tick(const WeakState& w, float dt) {
    StatePtr s = w.lock();
    if (!s || !s->owner) return false;
    // The interval stands still while a load is under way or after one failed; a later successful
    // Load sets it going again. Visibility is not checked, so a hidden view refreshes as well.
    if (!s->autoRefresh || s->format == AdFormat::Interstitial || !s->loaded) return true;
    s->refreshLeft -= dt;
    if (s->refreshLeft > 0) return true;
    s->refreshLeft = HouseAdSdk::kRefreshSeconds;
    s->owner->Load(s->request);
    return true;
  }

  // Runs `event` on the unit in the next frame, if the unit and this load are still there.
  void Later(unsigned serial, std::function<void(UnitState&, AdUnit&)> event) {
    System(*s_->world).Post([w = WeakState(s_), serial, event = std::move(event)] {
      // Holding the state here keeps it valid even if the listener destroys the unit during the
      // event.
      StatePtr s = w.lock();
      if (s && s->owner && s->serial == serial) event(*s, *s->owner);
    });
  }

  void Fail(unsigned serial, std::string error) {
    Later(serial, [error = std::move(error)](UnitState&, AdUnit& unit) {
      if (unit.onFailed) unit.onFailed(error);
    });
  }

  // `later` is true when the result is known inside Load and has to wait for the next frame. A web
  // answer arrives through its own callback and is applied directly.
  void Succeed(unsigned serial, AdCreative creative, std::shared_ptr<const engine::Picture> picture, bool later) {
    auto apply = [creative = std::move(creative), picture = std::move(picture)](UnitState& s, AdUnit& unit) {
      s.creative = creative;
      s.picture = picture;
      s.loaded = true;
      // Into the interface's picture atlas now, so showing the ad later
      // uploads nothing.
      if (auto* ui = s.world->FindSystem<engine::UiSystem>(); ui && s.picture) {
        engine::SpriteUv uv;
        ui->pictures().Place(s.picture, uv);
      }
      s.loadedAt = s.world->time().realtimeSinceStartup;
      if (s.visible) {  // a refreshed view shows the new creative at once
        DropPanel(s);
        ShowView(s);
      }
      // Reported last, when the state is complete, so the listener can call Show at once.
      if (unit.onLoaded) unit.onLoaded();
    };
    if (later) return Later(serial, std::move(apply));
    apply(*s_, *this);
  }

  void Fetch(unsigned serial, AdCreative creative) {
    // Copied out first, because the call below moves `creative` into the callback and C++ does not
    // fix the order in which arguments are evaluated.
    const std::string url = creative.image;
    s_->world->GetSystem<engine::WebRequestSystem>().Get(
        url,
        [w = WeakState(s_), serial, creative = std::move(creative)](const engine::WebResponse& response) {
          StatePtr s = w.lock();
          // Turns away an answer whose unit is gone or has begun another load meanwhile.
          if (!s || !s->owner || s->serial != serial) return;
          // The cast holds because HouseAdUnit's constructor is the one place that sets a non-null
          // owner.
          auto* self = static_cast<HouseAdUnit*>(s->owner);
          std::string error;
          auto picture = std::make_shared<engine::Picture>();
          // A transport error is reported in its own words, a bare status as "the server answered
          // 404", and a body that cannot be decoded with its address.
          if (!response.ok()) {
            error = response.error.empty() ? "the server answered " + std::to_string(response.status) : response.error;
          } else if (!HouseAdSdk::DecodePicture(response.body, *picture, error)) {
            error = "\"" + creative.image + "\": " + error;
          }
          if (!error.empty()) {
            if (self->onFailed) self->onFailed("ad picture " + error);
            return;
          }
          self->Succeed(serial, creative, picture, false);
        },
        HouseAdSdk::kFetchTimeoutSeconds);
  }

  void ShowInterstitial() {
    UnitState& s = *s_;
    HouseAdSystem& sys = System(*s.world);
    std::string problem;
    if (!IsLoaded()) problem = "no interstitial is loaded";
    // When both problems apply, this text replaces the first.
    if (sys.interstitialOnScreen) problem = "another interstitial is on screen";
    if (!problem.empty()) {
      // Sent under the current serial, so a Load made before the next frame cancels the report.
      Later(s.serial, [problem](UnitState&, AdUnit& unit) {
        if (unit.onDisplayFailed) unit.onDisplayFailed(problem);
      });
      return;
    }
    s.loaded = false;  // an interstitial is shown once
    BuildInterstitial();
    sys.interstitialOnScreen = true;
    s.pausing = true;
    // The scale must be read before it is set to 0, or EndPause would have nothing to restore.
    s.pausedScale = s.world->time().timeScale;
    s.world->time().timeScale = 0.0f;
  }

  void BuildInterstitial() {
    using namespace panels;
    UnitState& s = *s_;
    engine::World& world = *s.world;
    engine::GameObject* root = Canvas(world, HouseAdSdk::kInterstitialName, HouseAdSdk::kInterstitialSortingOrder,
                                      false, s.holder ? &s.holder->transform() : nullptr);
    auto* panel = root->AddComponent<HouseInterstitialPanel>();
    AddImage(*Fill(world, "Backdrop", root->transform()), {0.02f, 0.02f, 0.03f, 1});
    engine::GameObject* ad = Fill(world, "Ad", root->transform(), 70);
    panels::AddImage(*ad, {0, 0, 0, 0}, {}, true);
    AddCreative(world, *ad, s, 48, 110.0f);
    engine::GameObject* countdown =
        Rect(world, "Countdown", root->transform(), {1, 1}, {1, 1}, {1, 1}, {-20, -12}, {300, 50});
    AddText(*countdown, "", 32, "MiddleRight", {0.8f, 0.8f, 0.8f, 1});
    engine::GameObject* close = Rect(world, HouseAdSdk::kCloseButtonName, root->transform(), {1, 1}, {1, 1},
                                     {1, 1}, {-16, -10}, {200, 56});
    AddImage(*close, {0.9f, 0.9f, 0.9f, 1}, "rounded");
    AddText(*Fill(world, "Label", close->transform()), "Close", 32, "MiddleCenter", {0, 0, 0, 1});
    // On the desktop Enter, Escape or the gamepad's A or B closes it too, once it can be closed
    // (as the back button does on a phone).
    auto* keys = close->AddComponent<engine::KeyBinding>();
    keys->key = "Enter";
    keys->gamepadButton = "A";
    auto* back = close->AddComponent<engine::KeyBinding>();
    back->key = "Escape";
    back->gamepadButton = "B";
    // Hidden until the count-down in HouseInterstitialPanel switches it on; Close checks the time
    // as well.
    close->SetActive(false);
    // Modal: keys and the pause menu stay out while it is open.
    root->AddComponent<engine::NavigationGroup>()->firstSelected = close;
    panel->closeButton = close;
    panel->countdown = countdown;
    AddButton(*close)->AddListener([p = engine::Ref<HouseInterstitialPanel>(panel)] {
      if (p) p->Close();
    });
    // The state is held weakly, so the panel does not keep it alive. Time and the on-screen flag
    // are restored before onClosed runs, which lets the listener show another interstitial
    // straight away.
    panel->onClose = [w = WeakState(s_)] {
      StatePtr st = w.lock();
      if (!st) return;
      EndPause(*st);
      DropPanel(*st);
      if (AdUnit* unit = st->owner; unit && unit->onClosed) unit->onClosed();
    };
    if (s.holder == nullptr) world.DontDestroyOnLoad(root);
    world.Register(root);
    s.panel = root;
    // Stored in the state so that DropPanel removes the camera together with the panel.
    s.view = TakeOverView(world);
  }

  StatePtr s_;
};

// ---- the SDK -------------------------------------------------------------------

HouseAdSdk::HouseAdSdk(engine::World& world, std::string network) : world_(world), network_(std::move(network)) {
  (void)kReset;
}

HouseAdSdk::~HouseAdSdk() = default;

// Nothing has to start up, yet the answer goes through the queue so that it arrives after this
// call has returned; for "admob" it reads "admob house network ready".
void HouseAdSdk::Initialize(std::function<void(const std::string& status)> done) {
  System(world_).Post([done = std::move(done), name = network_] {
    if (done) done(name + " house network ready");
  });
}

// The unit copies the network name and points to the world, so it does not depend on this SDK
// object, but the world must outlive it.
std::unique_ptr<AdUnit> HouseAdSdk::Create(AdFormat format, const std::string& unitId, AdPosition position) {
  return std::make_unique<HouseAdUnit>(world_, network_, format, unitId, position);
}

// Pictures a world has already stored by name stay in use after the source changes.
void HouseAdSdk::SetPictureSource(HousePictureSource source) { PictureSource() = std::move(source); }

bool HouseAdSdk::DecodePicture(const std::string& bytes, engine::Picture& out, std::string& error) {
  int w = 0, h = 0, channels = 0;
  // The final 4 asks for RGBA whatever the file holds, which the size computed below relies on.
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!pixels) {
    error = std::string("not a PNG or JPEG picture (") + stbi_failure_reason() + ")";
    return false;
  }
  out.width = w;
  out.height = h;
  // Widening to size_t before multiplying keeps large pictures from overflowing int; 300 x 250
  // gives 300,000 bytes.
  out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
  // The decoder's buffer is released once its pixels are copied.
  stbi_image_free(pixels);
  return true;
}

}  // namespace platform
