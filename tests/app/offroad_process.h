// Starts the game binary as a separate process, for tests of what the game does as a
// whole: its exit code and output, or its files after it was killed.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace app_test {

struct Finished {
  int status = 0;        // as from waitpid
  std::string output;    // stdout and stderr together
  bool skipped = false;  // the unprivileged user could not be had, or reads the file anyway
};

// Runs the game to its end. `unprivileged`: as the unprivileged user when running as root,
// skipped when `unreadable` is still readable for that user.
Finished runOffroad(const std::vector<std::string>& args, bool unprivileged = false,
                    const std::string& unreadable = "");

// Runs the game to its end after `prepare` ran in its process, just before the game starts.
Finished runOffroadPrepared(const std::vector<std::string>& args,
                            const std::function<void()>& prepare);

// Starts the game with its output thrown away; the caller waits for it.
pid_t startOffroad(const std::vector<std::string>& args);

// For a game started by startOffroad: whether it has not ended yet.
bool stillRunning(pid_t game);
// Kills it with SIGKILL and waits for it; true when that kill is what ended it.
bool killedBySigkill(pid_t game);

// The game started with its stdout and stderr on a pipe, whose read end the
// caller reads with readUntil and closes; the caller waits for the game.
struct Started {
  pid_t pid = -1;
  int output = -1;
};
Started startOffroadReading(const std::vector<std::string>& args);
// Appends the game's output to `seen` until it holds `text`; false when the output ended first.
bool readUntil(int output, const std::string& text, std::string& seen);
void readToEnd(int output, std::string& seen);

}  // namespace app_test
