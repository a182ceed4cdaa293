/*
 * Runs a GET on a detached worker thread and hands the result back through a Shared block that the
 * WebRequest and the worker both own. Get starts the worker, Fetch picks the file or HTTP path by
 * scheme, and Finish stores the response and then raises `done`. Callers either poll isDone() and
 * read response(), or block in Wait(). Cancellation runs the other way: Cancel() sets a flag that
 * the transfer's progress callback reads.
 */
#include "engine/device/WebRequest.h"

#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/device/AtomicFile.h"

namespace engine {

// Owned through shared_ptr by both sides, so it outlives whichever finishes first. `url` and
// `timeoutSeconds` are set before the worker starts and not changed afterwards, so they need no
// lock.
struct WebRequest::Shared {
  std::string url;
  float timeoutSeconds = 0;
  std::atomic<bool> cancelled{false};
  std::atomic<bool> done{false};
  WebResponse response;  // written by the worker before `done`, read-only after
  mutable std::mutex mutex;
  mutable std::condition_variable finished;
};

namespace {

using Result = WebResponse::Result;

// `prefix` must be in lower case, as only `text` is lowered.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

WebResponse NetworkError(std::string error) {
  WebResponse r;
  r.result = Result::NetworkError;
  r.error = std::move(error);
  return r;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Turns "a%20b" into "a b". A '%' without two hex digits after it, as in "100%" or "%4", is kept
// as it stands, and so is '+'.
std::string PercentDecode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
        HexValue(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// file:///abs/path or file://localhost/abs/path -> /abs/path.
WebResponse ReadFileUrl(const std::string& url) {
  std::string_view rest = std::string_view(url).substr(7);
  size_t slash = rest.find('/');
  std::string_view host = rest.substr(0, slash);
  if (slash == std::string_view::npos || !(host.empty() || host == "localhost")) {
    return NetworkError("cannot read '" + url + "': only local files (file:///path) can be read");
  }
  std::string_view encoded = rest.substr(slash);
  // Cut before decoding, so that an encoded %3F or %23 stays part of the file name instead of
  // starting a query or fragment.
  encoded = encoded.substr(0, encoded.find_first_of("?#"));
  std::string path = PercentDecode(encoded);
  // A decoded %00 would end the name early in system calls that take C strings, and a different
  // file would be opened.
  if (path.find('\0') != std::string::npos) return NetworkError("cannot read '" + url + "': bad file name");
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return NetworkError("cannot read '" + path + "': it is a folder");
  auto size = std::filesystem::file_size(path, ec);
  // If the size cannot be had, as for a missing file, the code goes on and lets ReadWholeFile give
  // the reason.
  if (!ec && size > WebRequest::kMaxBodyBytes) return NetworkError("'" + path + "' is too large to read");
  std::string error;
  auto text = ReadWholeFile(path, error);
  if (!text) return NetworkError(error);
  WebResponse r;
  r.result = Result::Success;
  r.body = std::move(*text);
  return r;
}

// call_once also makes a second caller wait until the first has finished the set-up.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
  WebRequest::Shared* shared;
  std::string body;
  bool tooLarge = false;
};

// libcurl calls this for each piece received. A return value other than `n` makes it fail the
// transfer, and `tooLarge` tells FetchHttp why. A body of exactly 67108864 bytes (64 << 20) still
// fits.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  if (t->body.size() + n > WebRequest::kMaxBodyBytes) {
    t->tooLarge = true;
    return 0;  // stops the transfer
  }
  t->body.append(data, n);
  return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  return t->shared->cancelled.load() ? 1 : 0;  // non-zero aborts
}

WebResponse FetchHttp(WebRequest::Shared& shared) {
  InitCurlOnce();
  CURL* curl = curl_easy_init();
  if (!curl) return NetworkError("cannot start a web request (libcurl failed to initialise)");
  Transfer transfer{&shared, {}, false};
  // Starts out empty so that the error path can tell whether libcurl wrote a message; it must live
  // as long as the handle.
  char errorBuffer[CURL_ERROR_SIZE] = {};
  const std::string userAgent = std::string("Ridora/") + RIDORA_VERSION;
  curl_easy_setopt(curl, CURLOPT_URL, shared.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // required with threads and time-outs
  curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent.c_str());
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  // Progress calls are off by default; without this line OnProgress would not run and Cancel()
  // would have no effect.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  // 2.5 s becomes 2500 ms; for 0 or less the option is left unset, which means no limit.
  if (shared.timeoutSeconds > 0) {
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(shared.timeoutSeconds * 1000.0f));
  }

  CURLcode code = curl_easy_perform(curl);
  // Must be read before the cleanup, which frees the handle.
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);

  if (code != CURLE_OK) {
    // An abort by either callback reaches this point as a general libcurl error, so our own flags
    // are checked before its code and message.
    if (shared.cancelled) return NetworkError("cancelled");
    if (transfer.tooLarge) return NetworkError("the response from '" + shared.url + "' is too large");
    if (code == CURLE_OPERATION_TIMEDOUT) {
      char seconds[32];
      std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(shared.timeoutSeconds));
      return NetworkError("request to '" + shared.url + "' timed out after " + seconds + " s");
    }
    std::string detail = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
    return NetworkError("request to '" + shared.url + "' failed: " + detail);
  }
  WebResponse r;
  r.status = status;
  r.body = std::move(transfer.body);
  // libcurl reports success for a 404 as well, so the status decides here. Anything below 400
  // counts as success, including a 304.
  if (status >= 400) {
    r.result = Result::HttpError;
    r.error = "HTTP status " + std::to_string(status) + " from '" + shared.url + "'";
  } else {
    r.result = Result::Success;
  }
  return r;
}

WebResponse Fetch(WebRequest::Shared& shared) {
  if (StartsWithNoCase(shared.url, "file://")) return ReadFileUrl(shared.url);
  if (StartsWithNoCase(shared.url, "http://") || StartsWithNoCase(shared.url, "https://")) {
    return FetchHttp(shared);
  }
  return NetworkError("cannot fetch '" + shared.url + "': only http, https and file addresses are supported");
}

void Finish(WebRequest::Shared& shared, WebResponse response) {
  {
    // Setting `done` under the mutex keeps Wait() from missing the wake-up between its check and
    // its sleep. The response must be stored first: the release store makes it visible to a thread
    // that sees `done` without the lock.
    std::lock_guard lock(shared.mutex);
    shared.response = std::move(response);
    shared.done.store(true, std::memory_order_release);
  }
  shared.finished.notify_all();
}

const WebResponse& EmptyResponse() {
  static const WebResponse r = NetworkError("no request was made");
  return r;
}

const WebResponse& InProgressResponse() {
  static const WebResponse r;
  return r;
}

const std::string& EmptyUrl() {
  static const std::string url;
  return url;
}

}  // namespace

WebRequest WebRequest::Get(std::string url, float timeoutSeconds) {
  WebRequest request;
  request.shared_ = std::make_shared<Shared>();
  request.shared_->url = std::move(url);
  request.shared_->timeoutSeconds = timeoutSeconds;
  bool isHttp = StartsWithNoCase(request.shared_->url, "http://") ||
                StartsWithNoCase(request.shared_->url, "https://");
  if (isHttp) InitCurlOnce();  // before any worker thread touches libcurl
  // The lambda holds its own shared_ptr, so the worker can finish even after the WebRequest is
  // gone.
  std::thread([shared = request.shared_] { Finish(*shared, Fetch(*shared)); }).detach();
  return request;
}

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
  if (this != &other) {
    // Flags the old request before its block is let go; afterwards nothing here could reach its
    // worker.
    Cancel();
    shared_ = std::move(other.shared_);
  }
  return *this;
}

WebRequest::~WebRequest() { Cancel(); }

const std::string& WebRequest::url() const { return shared_ ? shared_->url : EmptyUrl(); }

bool WebRequest::isDone() const {
  // An empty or moved-from request counts as done, so a polling loop ends. The acquire load pairs
  // with the release store in Finish.
  return !shared_ || shared_->done.load(std::memory_order_acquire);
}

const WebResponse& WebRequest::response() const {
  if (!shared_) return EmptyResponse();
  // Once isDone() is true the worker no longer writes the response, so it is read without the
  // lock. The reference lasts while this request keeps its block.
  return isDone() ? shared_->response : InProgressResponse();
}

const WebResponse& WebRequest::Wait() const {
  if (!shared_) return EmptyResponse();
  std::unique_lock lock(shared_->mutex);
  // The condition is checked before sleeping, so a request that is already done returns at once.
  shared_->finished.wait(lock, [&] { return shared_->done.load(std::memory_order_acquire); });
  return shared_->response;
}

void WebRequest::Cancel() {
  // Only sets the flag and does not wait. An HTTP transfer stops at its next progress call; one
  // that completes first keeps its result.
  if (shared_) shared_->cancelled.store(true);
}

}  // namespace engine
