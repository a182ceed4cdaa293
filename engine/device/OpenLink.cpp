/*
 * Checks the text of a web link and hands it, as a single argument, to a replaceable program
 * starter. OpenLink passes on only what IsOpenableLink accepts, then calls whatever Spawner()
 * holds: SpawnDetached, or the function last given to SetLinkSpawner. That starter is process-wide
 * and has no lock, so swaps and opens belong on one thread.
 */
#include "engine/device/OpenLink.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/ProcessEnvironment.h"
#include "engine/core/ProcessState.h"

extern char** environ;

namespace engine {
namespace {

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// The link as it may appear in the log: control characters shown as '?', cut
// to a readable length.
std::string Printable(std::string_view url) {
  std::string out(url.substr(0, 200));
  for (char& c : out) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) c = '?';
  }
  if (url.size() > 200) out += "...";
  return out;
}

// Starts the program and reaps it in the background so it leaves no zombie.
bool SpawnDetached(const std::vector<std::string>& args) {
  if (args.empty()) return false;
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  // posix_spawnp finds the end of the list by this null. The other entries point into `args`,
  // which must stay unchanged until the call returns.
  argv.push_back(nullptr);
  pid_t pid = 0;
  std::vector<char*> env = ProcessEnvironment::ForChildren();  // our libraries' settings stay ours
  // The error number comes back as the result, not in errno, hence strerror(rc) below.
  int rc = ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), env.data());
  if (rc != 0) {
    Log::Warn(std::string("OpenLink: cannot start ") + args[0] + ": " + std::strerror(rc) +
              ". Install xdg-utils to open links.");
    return false;
  }
  // waitpid blocks until the child exits, so it gets its own thread; `pid` is copied because this
  // function returns first.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

LinkSpawner& Spawner() {
  static LinkSpawner spawner = SpawnDetached;
  return spawner;
}

[[maybe_unused]] const bool kResetRegistered =
    ProcessState::RegisterReset("engine::OpenLink", [] { SetLinkSpawner({}); });

}  // namespace

bool IsOpenableLink(std::string_view url) {
  std::string_view rest;
  if (StartsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (StartsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  // A host must follow the scheme.
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and be refused
    // as control characters.
    auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

bool OpenLink(std::string_view url) {
  if (!IsOpenableLink(url)) {
    Log::Warn("OpenLink: refused to open '" + Printable(url) +
              "': only http:// and https:// links are opened.");
    return false;
  }
  return Spawner()({"xdg-open", std::string(url)});
}

void SetLinkSpawner(LinkSpawner spawner) {
  Spawner() = spawner ? std::move(spawner) : LinkSpawner(SpawnDetached);
}

}  // namespace engine
