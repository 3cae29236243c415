// Runs a check in a forked child, optionally as an unprivileged user, so that file
// permissions bind (root ignores them) and process-wide limits stay in the child.
// The child's report comes back through a pipe; an empty report means it passed.
#pragma once

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace test_support {

struct ChildReport {
  bool skipped = false;
  std::string text;  // the skip reason, or what failed; empty when it passed
  int status = 0;    // as from waitpid
  bool exitedCleanly() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
};

// The user an unprivileged child becomes when the tests run as root.
constexpr uid_t kUnprivilegedUid = 65534;
constexpr gid_t kUnprivilegedGid = 65534;

// Gives `folder` and everything in it to the unprivileged user when running as root,
// so that the child can arrange its files there.
inline void handToUnprivilegedUser(const std::filesystem::path& folder) {
  if (geteuid() != 0) return;
  if (::chown(folder.c_str(), kUnprivilegedUid, kUnprivilegedGid) != 0) return;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (::lchown(entry.path().c_str(), kUnprivilegedUid, kUnprivilegedGid) != 0) return;
}

// Owner access back on `folder` and everything in it, so that it can be removed.
inline void restoreOwnerAccess(const std::filesystem::path& folder) {
  ::chmod(folder.c_str(), 0700);
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    ::chmod(it->path().c_str(), it->is_directory() ? 0700 : 0600);
}

// Empty when the child is (or already was) an unprivileged user, else why not.
inline std::string becomeUnprivileged() {
  if (geteuid() != 0) return {};
  if (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivilegedGid) != 0 ||
      ::setuid(kUnprivilegedUid) != 0)
    return std::string("cannot become an unprivileged user: ") + std::strerror(errno);
  return {};
}

// Runs `body` in a child; a report starting "skip: " marks the case as impossible here.
inline ChildReport runInChild(bool unprivileged, const std::function<std::string()>& body) {
  int report[2];
  if (::pipe(report) != 0) return {false, "pipe failed", -1};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(report[0]);
    std::string text = unprivileged ? becomeUnprivileged() : std::string();
    text = text.empty() ? body() : "skip: " + text;
    const ssize_t written = ::write(report[1], text.data(), text.size());
    ::_exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
  }
  ::close(report[1]);
  ChildReport result;
  char buffer[4096];
  ssize_t n = 0;
  while ((n = ::read(report[0], buffer, sizeof buffer)) > 0)
    result.text.append(buffer, static_cast<std::size_t>(n));
  ::close(report[0]);
  if (child < 0) return {false, "fork failed", -1};
  ::waitpid(child, &result.status, 0);
  if (result.text.starts_with("skip: ")) {
    result.skipped = true;
    result.text.erase(0, 6);
  }
  return result;
}

}  // namespace test_support
