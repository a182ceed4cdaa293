/*
 * Sends each message either to the installed sink or, without one, to standard error. One mutex
 * covers writing and swapping the sink. LogCapture builds on SetSink: it installs a sink that
 * records, and puts the earlier one back when destroyed.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "engine/core/ProcessState.h"

namespace engine {
namespace {

std::mutex& LogMutex() {
  static std::mutex m;
  return m;
}
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
// Only the variable's presence counts, not its value.
LogLevel DefaultLevel() { return std::getenv("RIDORA_QUIET") ? LogLevel::Warning : LogLevel::Info; }
LogLevel& MinimumLevel() {
  static LogLevel level = DefaultLevel();
  return level;
}
[[maybe_unused]] const bool kReset = ProcessState::RegisterReset("engine.Log", [] { MinimumLevel() = DefaultLevel(); });
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  // Held while the sink runs, so a sink must not log or call SetSink: std::mutex is not recursive.
  std::lock_guard lock(LogMutex());
  // A sink receives all levels; the minimum applies only to standard error.
  if (CurrentSink()) {
    CurrentSink()(level, text);
    return;
  }
  if (level < MinimumLevel()) return;
  // The explicit length is needed because a string_view may lack a terminating zero.
  std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(LogMutex());
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void Log::SetMinimumLevel(LogLevel level) { MinimumLevel() = level; }

LogCapture::LogCapture() {
  // The sink holds `this`, so nested captures must end in reverse order of creation.
  previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
    records_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view fragment) const {
  for (const auto& r : records_)
    if (r.text.find(fragment) != std::string::npos) return true;
  return false;
}

bool LogCapture::ContainsError(std::string_view fragment) const {
  for (const auto& r : records_)
    if (r.level == LogLevel::Error && r.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace engine
