// The runtime log: four levels, echoed to stderr and kept in memory so that
// tests and scenario scripts can read what was written. Safe from any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class LogLevel { debug, info, warning, error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  // Details for whoever asks for them (--log-level debug); not echoed by default.
  static void debug(std::string_view text);
  static void info(std::string_view text);
  static void warning(std::string_view text);
  static void error(std::string_view text);
  static void write(LogLevel level, std::string_view text);

  // Lines from index `from` on; indices count every line written since the last clear.
  static std::vector<LogLine> linesSince(std::size_t from = 0);
  static std::size_t count();
  static void clear();
  // Echo to stderr from this level up (info by default; tests raise it to keep output short).
  static void setEchoLevel(LogLevel level);
  static void setEcho(bool on);
};

}  // namespace plat
