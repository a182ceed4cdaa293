#pragma once
// Web requests inside a world: the result comes back to a callback on the
// main thread, during the frame's early update, so game code never sees
// another thread.
//
//   world.GetSystem<engine::WebRequestSystem>().Get(url, [self = engine::Ref(this)](const engine::WebResponse& r) {
//     if (!self) return;  // the behaviour was destroyed meanwhile
//     ...
//   });
//
// Callbacks outlive nothing: capture Ref<> handles, not raw pointers, to
// objects that may be destroyed before the answer arrives. Requests still
// running when the world ends are cancelled and their callbacks dropped.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/device/WebRequest.h"

namespace engine {

class WebRequestSystem : public System {
 public:
  using Callback = std::function<void(const WebResponse&)>;

  explicit WebRequestSystem(World& world) : System(world) {}

  // Starts a GET (see WebRequest::Get); `done` runs on the main thread in the
  // first early update after the request has finished.
  void Get(std::string url, Callback done, float timeoutSeconds = WebRequest::kDefaultTimeoutSeconds);

  // Requests started and not yet delivered.
  size_t pendingCount() const { return pending_.size(); }

  // Delivers every finished request's callback, in the order they were started.
  void EarlyUpdate() override;

 private:
  struct Pending {
    WebRequest request;
    Callback done;
  };
  std::vector<Pending> pending_;
};

}  // namespace engine
