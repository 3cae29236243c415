// Application services for game code: random integers, the development-build
// flag, opening a link in the browser, and quitting. The generator, the flag
// and the link opener are state of the current runtime (a service it owns), so
// each runtime starts with a fresh generator, the flag off and the browser.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace plat {

class App {
 public:
  // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int randomRange(int minInclusive, int maxExclusive);
  static void seedRandom(std::uint32_t seed);

  static bool isDevelopmentBuild();
  static void setDevelopmentBuild(bool on);

  // Only http and https links are opened, and never through a shell.
  static bool openLink(std::string_view url);
  static bool isSafeLink(std::string_view url);
  // Replaces the browser launcher (tests, headless runs); nullptr restores the default.
  using LinkOpener = std::function<bool(const std::string& url)>;
  static void setLinkOpener(LinkOpener opener);

  // Quits as the player would: the application-quit notice, then the loop ends.
  static void quit();
};

}  // namespace plat
