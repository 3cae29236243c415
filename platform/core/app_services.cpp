/*
 * Provides application-wide services on state held by the current runtime: random numbers, the
 * development flag, opening web links and quitting. A link is checked first, then goes to the
 * installed opener or, without one, to the desktop's browser launcher.
 */
#include "platform/core/app_services.h"

#include <spawn.h>
#include <sys/wait.h>

#include <random>

#include "platform/core/log.h"
#include "platform/core/runtime.h"

extern char** environ;

namespace plat {
namespace {

struct AppState {
  std::mt19937 generator{std::random_device{}()};
  bool developmentBuild = false;
  App::LinkOpener linkOpener;
};

AppState& state() {
  return Runtime::current().services().ensure<AppState>();
}

bool launchBrowser(const std::string& url) {
  // The address is passed as an argument of its own with no shell between, so characters such as &
  // keep their plain meaning.
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  const int rc =
      posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
  if (rc != 0) {
    Log::warning("could not start the browser for a link");
    return false;
  }
  // Reap it later would need a thread; the launcher exits at once, so wait here.
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int App::randomRange(int minInclusive, int maxExclusive) {
  // An empty range returns its lower bound, because the distribution below requires min <= max. A
  // range of 1 to 4 yields 1, 2 or 3.
  if (maxExclusive <= minInclusive) return minInclusive;
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(state().generator);
}

void App::seedRandom(std::uint32_t seed) {
  state().generator.seed(seed);
}

bool App::isDevelopmentBuild() {
  return state().developmentBuild;
}
void App::setDevelopmentBuild(bool on) {
  state().developmentBuild = on;
}

bool App::isSafeLink(std::string_view url) {
  const bool scheme = url.starts_with("https://") || url.starts_with("http://");
  if (!scheme || url.size() > 2048) return false;
  // The cast keeps bytes from 0x80 up from looking negative and being refused as control
  // characters.
  for (const char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  return url.find("://") + 3 < url.size();
}

bool App::openLink(std::string_view url) {
  if (!isSafeLink(url)) {
    Log::warning("refused to open a link that is not a plain http or https address");
    return false;
  }
  const std::string link(url);
  const LinkOpener& opener = state().linkOpener;
  return opener ? opener(link) : launchBrowser(link);
}

void App::setLinkOpener(LinkOpener opener) {
  state().linkOpener = std::move(opener);
}

void App::quit() {
  Runtime::current().quit();
}

}  // namespace plat
