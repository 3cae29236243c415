/*
 * Runs the game in a forked child and hands its output and wait status back to the tests. The runs
 * that go to the end share one path: a pipe is made, the child points its output at it, does its
 * preparation and becomes the game, while the parent reads to the end and then waits. The other
 * starters return at once and leave the waiting to the caller. A child's status can be collected
 * just once, so stillRunning and killedBySigkill have to be used in that order, and the second
 * counts only while the first still says true.
 */
#include "offroad_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/child_process.h"

namespace app_test {
namespace {

// Distinguishes "this case cannot be run here" from the game's own exit codes.
constexpr int kSkipExit = 97;

// The argument pointers refer to the caller's strings, which live until execv replaces the
// process. A launcher, when one is configured, takes the first place and gets the game's path as
// its argument.
[[noreturn]] void execOffroad(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  if (*OFFROAD_LAUNCHER != '\0') argv.push_back(const_cast<char*>(OFFROAD_LAUNCHER));
  argv.push_back(const_cast<char*>(OFFROAD_BINARY));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  // Reached when execv failed. _exit leaves without running the exit handlers and buffers copied
  // from the test process; 127 is the shell's code for a command not found.
  _exit(127);
}

// The child's stdout and stderr go to the pipe's write end.
void outputTo(int (&pipeEnds)[2]) {
  // The originals are closed after copying, so the game holds the pipe just through its stdout and
  // stderr, and the reader sees the end once those close.
  dup2(pipeEnds[1], STDOUT_FILENO);
  dup2(pipeEnds[1], STDERR_FILENO);
  close(pipeEnds[0]);
  close(pipeEnds[1]);
}

// `ready` runs in the game's process before it starts; false skips the run.
Finished runWith(const std::vector<std::string>& args, const std::function<bool()>& ready) {
  int out[2];
  if (pipe(out) != 0) return {-1, "pipe failed"};
  const pid_t child = fork();
  if (child == 0) {
    outputTo(out);
    if (!ready()) _exit(kSkipExit);
    execOffroad(args);
  }
  // While the parent kept its own write end, the read below would never reach the end.
  close(out[1]);
  Finished finished;
  // Read before waiting: a game that filled the pipe would block on its write and not end.
  readToEnd(out[0], finished.output);
  close(out[0]);
  waitpid(child, &finished.status, 0);
  finished.skipped = WIFEXITED(finished.status) && WEXITSTATUS(finished.status) == kSkipExit;
  return finished;
}

}  // namespace

Finished runOffroad(const std::vector<std::string>& args, bool unprivileged,
                    const std::string& unreadable) {
  // Runs in the child, so giving up root there leaves the test process as it was. The access check
  // comes after the change of user, because it is that user's rights that matter.
  return runWith(args, [&] {
    return !unprivileged || (test_support::becomeUnprivileged().empty() &&
                             (unreadable.empty() || access(unreadable.c_str(), R_OK) != 0));
  });
}

Finished runOffroadPrepared(const std::vector<std::string>& args,
                            const std::function<void()>& prepare) {
  return runWith(args, [&] {
    prepare();
    return true;
  });
}

pid_t startOffroad(const std::vector<std::string>& args) {
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execOffroad(args);
  }
  return child;
}

// With WNOHANG, waitpid gives 0 while the child runs. Once it has ended, this call collects its
// status, and a later wait for the same pid finds nothing.
bool stillRunning(pid_t game) {
  int status = 0;
  return waitpid(game, &status, WNOHANG) == 0;
}

bool killedBySigkill(pid_t game) {
  kill(game, SIGKILL);
  int status = 0;
  // If the status was collected before, it stays 0 here, which does not read as a signal, and the
  // result is false.
  waitpid(game, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

Started startOffroadReading(const std::vector<std::string>& args) {
  int out[2];
  // No pipe gives a Started with both members -1, and no game is started.
  if (pipe(out) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    outputTo(out);
    execOffroad(args);
  }
  close(out[1]);
  return {child, out[0]};
}

bool readUntil(int output, const std::string& text, std::string& seen) {
  char buffer[4096];
  // Searches all that was seen, so text split across two reads is found. `seen` may also hold
  // output beyond the text, and nothing is read when the text is there already.
  while (seen.find(text) == std::string::npos) {
    const ssize_t n = read(output, buffer, sizeof buffer);
    if (n <= 0) return false;
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

void readToEnd(int output, std::string& seen) {
  char buffer[4096];
  ssize_t n = 0;
  while ((n = read(output, buffer, sizeof buffer)) > 0)
    seen.append(buffer, static_cast<std::size_t>(n));
}

}  // namespace app_test
