#pragma once
// Web requests: a GET of an http://, https:// or file:// address, run on a
// worker thread.
//
//   engine::WebRequest request = engine::WebRequest::Get("https://example.com/");
//   ...
//   if (request.isDone() && request.response().ok()) Use(request.response().body);
//
// Inside a world, WebRequestSystem delivers the result to a callback on the
// main thread instead (see WebRequestSystem.h).
//
// A request that cannot reach its server (no network, connection refused,
// unknown host, time-out, unreadable file) ends with Result::NetworkError; a
// server that answers with an error status (404, 500, ...) ends with
// Result::HttpError and keeps the status and the body it sent.

#include <memory>
#include <string>

namespace engine {

struct WebResponse {
  enum class Result { InProgress, Success, NetworkError, HttpError };

  Result result = Result::InProgress;
  long status = 0;    // HTTP status; 0 for file:// reads and network errors
  std::string body;   // the body received (also for an HTTP error status)
  std::string error;  // why it failed, in words; empty on success

  bool ok() const { return result == Result::Success; }
  bool done() const { return result != Result::InProgress; }
};

class WebRequest {
 public:
  static constexpr float kDefaultTimeoutSeconds = 30.0f;
  // Bodies above this size are refused (network error) rather than held in memory.
  static constexpr size_t kMaxBodyBytes = 64u << 20;

  // Starts a GET of `url` on a worker thread. The whole request (connect,
  // redirects, transfer) must finish within `timeoutSeconds`; 0 or less means
  // no limit. Only http, https and file addresses are fetched: any other
  // address ends at once with a network error.
  static WebRequest Get(std::string url, float timeoutSeconds = kDefaultTimeoutSeconds);

  WebRequest() = default;  // an empty request, done with a network error
  WebRequest(WebRequest&&) noexcept = default;
  WebRequest& operator=(WebRequest&& other) noexcept;
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;
  // Dropping a running request cancels it.
  ~WebRequest();

  const std::string& url() const;
  // True once the response is complete (polling; never blocks).
  bool isDone() const;
  // The response: Result::InProgress until isDone().
  const WebResponse& response() const;
  // Blocks until the request is done and returns its response.
  const WebResponse& Wait() const;
  // Stops a running request; it ends with a network error "cancelled".
  void Cancel();

  struct Shared;  // state shared with the worker thread

 private:
  std::shared_ptr<Shared> shared_;
};

}  // namespace engine
