#include "platform/render/gl_driver_leaks.h"

#if defined(__SANITIZE_ADDRESS__)

#include <dlfcn.h>
#include <link.h>

#include <array>
#include <cstddef>
#include <string_view>

namespace plat {
namespace {

// Mesa's libraries: the DRI drivers, their LLVM back end, and the EGL and
// GLX vendor libraries with their dispatch table.
constexpr std::array<std::string_view, 6> kDriverLibraries = {
    "_dri.so", "libgallium", "libLLVM", "libEGL_mesa", "libGLX_mesa", "libglapi"};

bool isDriverLibrary(std::string_view path) {
  for (std::string_view name : kDriverLibraries)
    if (path.find(name) != std::string_view::npos) return true;
  return false;
}

int pinIfDriver(dl_phdr_info* info, std::size_t, void*) {
  if (info->dlpi_name && isDriverLibrary(info->dlpi_name))
    dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  return 0;
}

}  // namespace

void keepGlDriverForLeakReports() {
  dl_iterate_phdr(&pinIfDriver, nullptr);
}

}  // namespace plat

#endif
