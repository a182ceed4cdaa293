/*
 * Sets variables in the process environment and remembers each as a "NAME=" prefix, so that the
 * list built for a child process can leave them out. One mutex guards the remembered prefixes and
 * keeps the two functions from overlapping.
 */
#include "engine/core/ProcessEnvironment.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

extern char** environ;

namespace engine::ProcessEnvironment {
namespace {

std::mutex& Lock() {
  static std::mutex m;
  return m;
}

// "NAME=" of every variable set here.
std::vector<std::string>& Ours() {
  static std::vector<std::string> names;
  return names;
}

}  // namespace

bool SetForLibraries(const char* name, const std::string& value) {
  std::lock_guard<std::mutex> hold(Lock());
  if (std::getenv(name)) return false;
  if (::setenv(name, value.c_str(), 0) != 0) return false;
  // The "=" makes the prefix match a whole name: "FOO=" drops "FOO=1" but keeps "FOOBAR=1".
  Ours().push_back(std::string(name) + "=");
  return true;
}

std::vector<char*> ForChildren() {
  std::lock_guard<std::mutex> hold(Lock());
  std::vector<char*> out;
  for (char** e = environ; e && *e; ++e) {
    bool ours = false;
    for (const std::string& prefix : Ours()) ours = ours || std::strncmp(*e, prefix.c_str(), prefix.size()) == 0;
    if (!ours) out.push_back(*e);
  }
  out.push_back(nullptr);
  return out;
}

}  // namespace engine::ProcessEnvironment
