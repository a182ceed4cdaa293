#pragma once
// C++20 coroutines for behaviours: a script writes straight-line code that
// waits, e.g.
//
//   engine::Task Splash() {
//     co_await engine::WaitSeconds(2.0f);
//     ShowPanel();
//     co_await engine::NextFrame();
//   }
//   void Start() override { StartCoroutine(Splash()); }
//
// A coroutine runs synchronously up to its first wait when started; the world
// resumes it after the frame's updates once its wait is over, and drops it when
// its behaviour is destroyed or its object deactivated.

#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

struct WaitRequest {
  enum class Kind { None, NextFrame, Seconds, RealSeconds, Until } kind = Kind::None;
  float seconds = 0;
  std::function<bool()> predicate;
};

class Task {
 public:
  struct promise_type {
    WaitRequest wait;
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_{};
};

// Awaitables: each records what the coroutine waits for in its promise.
struct WaitBase {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) { h.promise().wait = std::move(request); }
  void await_resume() const noexcept {}
};

struct NextFrame : WaitBase {
  NextFrame() { request.kind = WaitRequest::Kind::NextFrame; }
};
// Game time (scaled, as the frame time).
struct WaitSeconds : WaitBase {
  explicit WaitSeconds(float s) {
    request.kind = WaitRequest::Kind::Seconds;
    request.seconds = s;
  }
};
// Real time, unaffected by the time scale.
struct WaitRealSeconds : WaitBase {
  explicit WaitRealSeconds(float s) {
    request.kind = WaitRequest::Kind::RealSeconds;
    request.seconds = s;
  }
};
struct WaitUntil : WaitBase {
  explicit WaitUntil(std::function<bool()> p) {
    request.kind = WaitRequest::Kind::Until;
    request.predicate = std::move(p);
  }
};

}  // namespace engine
