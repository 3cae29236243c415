/*
 * Keeps lines of every level in memory, while the echo settings affect only stderr. One mutex
 * guards the lines and the settings. Line indices keep counting when old lines are trimmed,
 * because the number dropped is added back.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <mutex>

namespace plat {
namespace {

// A long session must not grow without bound; the oldest lines go first.
constexpr std::size_t kMaxKeptLines = 200000;

struct LogState {
  std::mutex mutex;
  std::vector<LogLine> lines;
  std::size_t dropped = 0;
  LogLevel echoLevel = LogLevel::info;
  bool echo = true;
};

LogState& state() {
  static LogState s;
  return s;
}

const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::debug:
      return "debug";
    case LogLevel::info:
      return "info";
    case LogLevel::warning:
      return "warning";
    case LogLevel::error:
      return "error";
  }
  return "info";
}

}  // namespace

void Log::debug(std::string_view text) {
  write(LogLevel::debug, text);
}
void Log::info(std::string_view text) {
  write(LogLevel::info, text);
}
void Log::warning(std::string_view text) {
  write(LogLevel::warning, text);
}
void Log::error(std::string_view text) {
  write(LogLevel::error, text);
}

void Log::write(LogLevel level, std::string_view text) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.echo && level >= s.echoLevel) {
    // A string_view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
  }
  if (s.lines.size() >= kMaxKeptLines) {
    // Erasing from the front shifts all that remains, so half goes at once: at 200000 lines the
    // oldest 100000 are dropped, and the next trim is 100000 writes away.
    s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxKeptLines / 2);
    s.dropped += kMaxKeptLines / 2;
  }
  s.lines.push_back({level, std::string(text)});
}

std::vector<LogLine> Log::linesSince(std::size_t from) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  // With 100000 dropped, index 150000 is position 50000; index 40000 is already trimmed, so
  // reading starts at the oldest kept line.
  const std::size_t first = from > s.dropped ? from - s.dropped : 0;
  if (first >= s.lines.size()) return {};
  return {s.lines.begin() + static_cast<std::ptrdiff_t>(first), s.lines.end()};
}

std::size_t Log::count() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  return s.dropped + s.lines.size();
}

void Log::clear() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.lines.clear();
  // Indices restart at 0, so a count taken before a clear no longer marks the same place.
  s.dropped = 0;
}

void Log::setEchoLevel(LogLevel level) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.echoLevel = level;
}

void Log::setEcho(bool on) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.echo = on;
}

}  // namespace plat
