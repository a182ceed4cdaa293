#include "engine/device/WebRequestSystem.h"

#include <utility>

namespace engine {

void WebRequestSystem::Get(std::string url, Callback done, float timeoutSeconds) {
  pending_.push_back({WebRequest::Get(std::move(url), timeoutSeconds), std::move(done)});
}

void WebRequestSystem::EarlyUpdate() {
  // Take the finished ones out first: a callback may start new requests.
  std::vector<Pending> finished;
  std::vector<Pending> running;
  for (auto& p : pending_) {
    (p.request.isDone() ? finished : running).push_back(std::move(p));
  }
  pending_ = std::move(running);
  for (auto& p : finished) {
    if (p.done) p.done(p.request.response());
  }
}

}  // namespace engine
