#include "platform/core/assets.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace plat {
namespace {

// A build tree's test programs sit this many folders below the checkout.
constexpr int kFoldersUp = 6;

std::filesystem::path executableDir() {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path() : exe.parent_path();
}

bool holdsContent(const std::filesystem::path& dir) {
  std::error_code error;
  return std::filesystem::is_regular_file(dir / "settings.json", error);
}

}  // namespace

std::filesystem::path assetsDir() {
  return assetsDirFor(executableDir());
}

std::filesystem::path assetsDirFor(const std::filesystem::path& executableFolder) {
  if (const char* override = std::getenv("OFFROAD_ASSETS"); override && *override) return override;
  std::filesystem::path dir = executableFolder;
  if (const auto installed = dir.parent_path() / "share" / "offroad"; holdsContent(installed))
    return installed;
  // A build tree mirrors the installed layout at its top, wherever it is.
  for (int up = 0; up <= kFoldersUp && !dir.empty(); ++up, dir = dir.parent_path()) {
    if (holdsContent(dir / "assets")) return dir / "assets";
    if (holdsContent(dir / "share" / "offroad")) return dir / "share" / "offroad";
    if (dir == dir.parent_path()) break;
  }
  // Nothing found: reads then warn, naming this folder beside the executable.
  return executableFolder / "assets";
}

std::filesystem::path assetPath(const std::filesystem::path& relative) {
  return assetsDir() / relative;
}

std::filesystem::path iconFile(int sizePx) {
  const std::string size = std::to_string(sizePx) + "x" + std::to_string(sizePx);
  return assetsDir().parent_path() / "icons" / "hicolor" / size / "apps" / "offroad.png";
}

}  // namespace plat
