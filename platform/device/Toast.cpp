/*
 * Shows one line of text for a short time: Create builds and registers it, and Update counts
 * unscaled time down to its removal.
 */
#include "platform/device/Toast.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "platform/device/Panels.h"

namespace platform {

namespace {
constexpr int kSortingOrder = 60;
}

engine::GameObject* Toast::Create(engine::World& world, const std::string& message) {
  using namespace panels;
  // Removed at once, so two toasts never share the name that Find looks for.
  if (engine::GameObject* old = world.Find(kObjectName)) world.DestroyImmediate(old);
  engine::GameObject* root = Canvas(world, kObjectName, kSortingOrder, false);
  root->AddComponent<Toast>();
  engine::GameObject* box =
      Rect(world, "Box", root->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 160}, {1200, 90});
  // Not a raycast target, so the toast does not block what it covers.
  AddImage(*box, {0.1f, 0.1f, 0.1f, 0.85f}, "rounded", false);
  AddText(*Fill(world, "Text", box->transform(), 16), message, 34, "MiddleCenter");
  world.DontDestroyOnLoad(root);
  world.Register(root);
  return root;
}

void Toast::Update() {
  left_ -= time().unscaledDeltaTime;
  if (left_ <= 0) Destroy(&gameObject());
}

}  // namespace platform
