/*
 * Shows a modal "no connection" box and takes it away again when the network is back. Create
 * builds the whole tree first and registers its root last; from then on Update counts down in
 * unscaled time and asks DeviceUtils for the network state at each zero. The button and a
 * successful check both end in Close, which destroys the object.
 */
#include "platform/device/NetworkErrorDialog.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyBinding.h"
#include "engine/ui/NavigationGroup.h"
#include "platform/device/Panels.h"
#include "platform/device/DeviceUtils.h"

namespace platform {

namespace {
constexpr int kSortingOrder = 50;  // above the game, the loading screen and the ads
}

engine::GameObject* NetworkErrorDialog::Create(engine::World& world) {
  using namespace panels;
  engine::GameObject* root = Canvas(world, kObjectName, kSortingOrder, false);
  auto* dialog = root->AddComponent<NetworkErrorDialog>();
  // The dim layer fills the canvas and, as AddImage makes it a raycast target by default, takes
  // the pointer from what lies below.
  AddImage(*Fill(world, "Dim", root->transform()), {0, 0, 0, 0.6f});
  engine::GameObject* box =
      Rect(world, "Box", root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 460});
  AddImage(*box, {0.12f, 0.12f, 0.14f, 0.97f}, "rounded");
  AddText(*Rect(world, "Title", box->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-80, 80}),
          "No internet connection", 52, "MiddleCenter");
  AddText(*Rect(world, "Message", box->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 10}, {-100, -220}),
          "Check your Wi-Fi or network cable. This message closes by itself once the connection is back.", 34,
          "MiddleCenter", {0.85f, 0.85f, 0.85f, 1});
  engine::GameObject* ok =
      Rect(world, "Close", box->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {320, 96});
  AddImage(*ok, {0.75f, 0.1f, 0.1f, 1}, "rounded");
  // The listener holds a Ref and tests it, so a click that arrives after the dialog is gone does
  // nothing.
  AddButton(*ok)->AddListener([ref = engine::Ref<NetworkErrorDialog>(dialog)] {
    if (ref) ref->Close();
  });
  AddText(*Fill(world, "Label", ok->transform()), "OK", 44, "MiddleCenter");
  auto* keys = ok->AddComponent<engine::KeyBinding>();
  keys->key = "Enter";
  keys->gamepadButton = "A";
  // Modal: the keys belong to the dialog while it is open.
  root->AddComponent<engine::NavigationGroup>()->firstSelected = ok;
  world.DontDestroyOnLoad(root);
  world.Register(root);
  return root;
}

void NetworkErrorDialog::Update() {
  untilCheck_ -= time().unscaledDeltaTime;
  if (untilCheck_ > 0) return;
  // Set afresh, not added to: after a 3 second frame there is one check, not three.
  untilCheck_ = kCheckSeconds;
  if (DeviceUtils::HasNetwork(world())) Close();
}

// The object is gone when this returns, so callers must not touch members afterwards; in Update it
// is the last statement.
void NetworkErrorDialog::Close() { DestroyImmediate(&gameObject()); }

}  // namespace platform
