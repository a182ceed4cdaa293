/*
 * Tests web requests against a small HTTP server on the loopback address, so no outside network is
 * needed. TestServer answers on its own thread while the test thread waits for a response or steps
 * a World. The direct tests use WebRequest::Get and block in Wait, while the last one goes through
 * WebRequestSystem, which hands results to callbacks during a frame. The server must outlive the
 * requests made to it, so each test declares it first.
 */
#include "engine/device/WebRequest.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/World.h"
#include "engine/device/WebRequestSystem.h"
#include "tests/engine/device/TempDir.h"

namespace {

using engine::WebRequest;
using engine::WebResponse;
using Result = WebResponse::Result;

// A listening socket on 127.0.0.1 with a free port.
int ListenOnLoopback(int& port, bool listen) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port; getsockname below finds out which one it was.
  addr.sin_port = 0;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return -1;
  if (listen && ::listen(fd, 16) != 0) return -1;
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  // The port comes back in network byte order and is converted before it goes into a URL.
  port = ntohs(addr.sin_port);
  return fd;
}

// A tiny HTTP/1.0 server on its own thread:
//   /hello  -> 200 "hello ridora"
//   /slow   -> answers only when the server stops (for time-outs)
//   other   -> 404 "no such page"
class TestServer {
 public:
  TestServer() {
    // The socket listens before the thread starts, so a client may connect at once: the connection
    // waits in the queue until Run accepts it.
    listenFd_ = ListenOnLoopback(port_, true);
    thread_ = std::thread([this] { Run(); });
  }
  ~TestServer() {
    // The flag must be set before the join, since the loops in Run, WaitReadable and Serve end
    // only when they see it. The socket is closed after the join, when the thread no longer uses
    // it.
    stop_ = true;
    thread_.join();
    ::close(listenFd_);
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  bool WaitReadable(int fd) {
    while (!stop_) {
      pollfd p{fd, POLLIN, 0};
      // The 20 ms limit makes the loop look at stop_ regularly, so an idle server still ends
      // promptly.
      if (::poll(&p, 1, 20) > 0) return true;
    }
    return false;
  }

  void Run() {
    while (WaitReadable(listenFd_)) {
      int client = ::accept(listenFd_, nullptr, nullptr);
      if (client < 0) continue;
      // Clients are served one after another on this single thread, so a /slow request holds up
      // later ones until the server stops.
      Serve(client);
      ::close(client);
    }
  }

  void Serve(int client) {
    std::string request;
    char buffer[1024];
    // A request may arrive in several pieces, so reading goes on until the blank line that ends
    // the HTTP headers.
    while (request.find("\r\n\r\n") == std::string::npos && WaitReadable(client)) {
      ssize_t n = ::read(client, buffer, sizeof buffer);
      if (n <= 0) return;
      request.append(buffer, static_cast<size_t>(n));
    }
    // In "GET /hello HTTP/1.1" the path starts at index 4 and the next space is at index 10, so 6
    // characters are taken: "/hello".
    std::string path = request.substr(4, request.find(' ', 4) - 4);  // "GET <path> HTTP/1.1"
    if (path == "/slow") {
      while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::string status = path == "/hello" ? "200 OK" : "404 Not Found";
    std::string body = path == "/hello" ? "hello ridora" : "no such page";
    std::string reply = "HTTP/1.0 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: " +
                        std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    (void)!::write(client, reply.data(), reply.size());
  }

  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST(WebRequest, SuccessWithBody) {
  TestServer server;
  WebRequest request = WebRequest::Get(server.Url("/hello"), 5.0f);
  // A reference is enough here because request lives until the end of the test.
  const WebResponse& r = request.Wait();
  EXPECT_TRUE(request.isDone());
  EXPECT_EQ(r.result, Result::Success) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "hello ridora");
  EXPECT_TRUE(r.error.empty());
}

TEST(WebRequest, ErrorStatusIsAnHttpErrorWithItsBody) {
  TestServer server;
  // The response is kept by value because the request is a temporary that is gone after this
  // statement.
  const WebResponse r = WebRequest::Get(server.Url("/missing"), 5.0f).Wait();
  EXPECT_EQ(r.result, Result::HttpError);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.status, 404);
  EXPECT_EQ(r.body, "no such page");
  EXPECT_NE(r.error.find("404"), std::string::npos);
}

TEST(WebRequest, RefusedConnectionIsANetworkError) {
  int port = 0;
  // Keeping the port bound while the request runs prevents another program from taking it and
  // answering.
  int fd = ListenOnLoopback(port, false);  // bound but not listening: connections are refused
  ASSERT_GE(fd, 0);
  const WebResponse r = WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/", 5.0f).Wait();
  ::close(fd);
  EXPECT_EQ(r.result, Result::NetworkError);
  // Status 0 means that no HTTP answer came; error carries the reason.
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(r.error.empty());
}

TEST(WebRequest, TimeOutIsANetworkError) {
  TestServer server;
  auto start = std::chrono::steady_clock::now();
  // /slow is answered only once the server stops, which happens after the checks, so only the 0.3
  // s limit can end this request.
  WebRequest request = WebRequest::Get(server.Url("/slow"), 0.3f);
  EXPECT_FALSE(request.isDone());
  EXPECT_EQ(request.response().result, Result::InProgress);
  const WebResponse& r = request.Wait();
  auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(r.result, Result::NetworkError);
  EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
  EXPECT_LT(waited, std::chrono::seconds(4));  // stopped by the limit, not by the server
}

TEST(WebRequest, ReadsLocalFiles) {
  // Passing false leaves the application data folder alone; the test needs only a place for a
  // file.
  ridora_test::TempDir dir(false);
  std::ofstream(dir / "text privacy.html") << "<p>policy</p>";
  // The %20 must be decoded to a space to match the file name. The status stays 0 on success, as
  // no HTTP is involved.
  const WebResponse r = WebRequest::Get("file://" + dir.path() + "/text%20privacy.html").Wait();
  EXPECT_EQ(r.result, Result::Success) << r.error;
  EXPECT_EQ(r.body, "<p>policy</p>");
  EXPECT_EQ(r.status, 0);

  const WebResponse missing = WebRequest::Get("file://" + dir.path() + "/absent.html").Wait();
  EXPECT_EQ(missing.result, Result::NetworkError);
  EXPECT_NE(missing.error.find("absent.html"), std::string::npos);
}

TEST(WebRequest, OtherAddressesAreRefused) {
  // A file address naming another host is refused like an unsupported scheme.
  for (const char* url : {"ftp://127.0.0.1/x", "gopher://x", "not a url", "file://otherhost/etc/hosts"}) {
    const WebResponse r = WebRequest::Get(url).Wait();
    EXPECT_EQ(r.result, Result::NetworkError) << url;
  }
}

TEST(WebRequestSystem, DeliversOnTheMainThreadDuringAFrame) {
  TestServer server;
  engine::World world;
  auto& web = world.GetSystem<engine::WebRequestSystem>();
  std::vector<std::pair<Result, std::thread::id>> delivered;
  // Storing the thread id lets the test check afterwards where the callback ran, not just that it
  // did.
  auto record = [&](const WebResponse& r) { delivered.emplace_back(r.result, std::this_thread::get_id()); };
  web.Get(server.Url("/hello"), record, 5.0f);
  web.Get(server.Url("/missing"), record, 5.0f);
  EXPECT_EQ(web.pendingCount(), 2u);
  EXPECT_TRUE(delivered.empty());  // nothing arrives outside a frame

  // The loop ends as soon as both results are in. Its 500 frames of at least 5 ms each allow 2.5 s
  // or more before the test gives up.
  for (int frame = 0; frame < 500 && delivered.size() < 2; ++frame) {
    world.Step(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // ASSERT, because the last check reads delivered[0] and delivered[1].
  ASSERT_EQ(delivered.size(), 2u);
  EXPECT_EQ(web.pendingCount(), 0u);
  for (const auto& [result, thread] : delivered) EXPECT_EQ(thread, std::this_thread::get_id());
  // Both results arrived, whichever finished first.
  EXPECT_TRUE((delivered[0].first == Result::Success) != (delivered[1].first == Result::Success));
}

}  // namespace
