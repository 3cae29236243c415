// Time from exec to the first finished frame: the game started as a new
// process, in a window (offscreen when there is no display) and headless,
// each a few times on a fresh data folder; the median of each is reported.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "bench/process_stats.h"
#include "platform/core/log.h"

extern char** environ;

namespace {

constexpr int kRuns = 5;
constexpr std::string_view kMarker = "first frame at ns: ";

std::string readAll(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

// Milliseconds from the spawn to the child's first finished frame; nothing
// when the child did not report one.
std::optional<double> timeToFirstFrame(std::vector<std::string> args) {
  const auto dataDir =
      std::filesystem::temp_directory_path() / ("offroad-startup-" + std::to_string(getpid()));
  std::filesystem::remove_all(dataDir);
  args.insert(args.end(),
              {"--frames", "1", "--report-first-frame", "--data-dir", dataDir.string()});
  std::vector<char*> argv;
  std::string exe = std::filesystem::read_symlink("/proc/self/exe");
  argv.push_back(exe.data());
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto started = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, exe.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  const std::string text = spawned == 0 ? readAll(out[0]) : std::string();
  close(out[0]);
  int status = 0;
  if (spawned == 0) waitpid(child, &status, 0);
  std::filesystem::remove_all(dataDir);
  const auto at = text.find(kMarker);
  if (at == std::string::npos) return std::nullopt;
  const long long ns = std::atoll(text.c_str() + at + kMarker.size());
  const auto startedNs = std::chrono::nanoseconds(started.time_since_epoch()).count();
  return static_cast<double>(ns - startedNs) * 1e-6;
}

void reportMedian(const char* figure, const std::vector<std::string>& args) {
  std::vector<double> ms;
  for (int i = 0; i < kRuns; ++i)
    if (const auto t = timeToFirstFrame(args)) ms.push_back(*t);
  if (ms.empty()) {
    plat::Log::error(std::string("startup bench: no first frame reported for ") + figure);
    return;
  }
  bench::report(figure, bench::median(ms));
}

void run() {
  if (!bench::displayPresent()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  reportMedian("startup first frame ms", {});
  reportMedian("startup headless ms", {"--headless"});
}

const bool registered = bench::registerBench("startup", run);

}  // namespace
