#include "platform/core/assets.h"

#include <cstdlib>
#include <system_error>

namespace plat {
namespace {

std::filesystem::path executableDir() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path{} : exe.parent_path();
}

bool hasAssets(const std::filesystem::path& dir) {
  std::error_code ec;
  return !dir.empty() && std::filesystem::is_directory(dir, ec);
}

}  // namespace

std::filesystem::path assetsDir() {
  if (const char* env = std::getenv("OFFROAD_ASSETS"); env && *env) return env;
  const auto exe = executableDir();
  for (const auto& candidate :
       {exe / "assets", exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets"}) {
    if (hasAssets(candidate)) return candidate;
  }
  return std::filesystem::path(OFFROAD_SOURCE_DIR) / "assets";
}

std::filesystem::path assetPath(const std::filesystem::path& relative) {
  return assetsDir() / relative;
}

}  // namespace plat
