#include "platform/core/assets.h"

#include <cstdlib>
#include <system_error>

namespace plat {
namespace {

std::filesystem::path executableDir() {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path() : exe.parent_path();
}

}  // namespace

std::filesystem::path assetsDir() {
  if (const char* override = std::getenv("OFFROAD_ASSETS"); override && *override) return override;
  std::filesystem::path dir = executableDir();
  for (int up = 0; up <= 3 && !dir.empty(); ++up, dir = dir.parent_path()) {
    std::error_code error;
    if (std::filesystem::is_directory(dir / "assets", error)) return dir / "assets";
    if (dir == dir.parent_path()) break;
  }
  return std::filesystem::path(OFFROAD_SOURCE_DIR) / "assets";
}

std::filesystem::path assetPath(const std::filesystem::path& relative) {
  return assetsDir() / relative;
}

}  // namespace plat
