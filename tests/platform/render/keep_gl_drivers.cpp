// Leak reports name the module that allocated; a GL driver unloaded when its
// context goes away leaves "unknown module" frames that no suppression can
// match. Pinning the driver libraries keeps their names until exit.
#include <dlfcn.h>
#include <link.h>

#include <cstring>

#include "offscreen.h"

namespace test {

namespace {

int pinDriver(dl_phdr_info* info, size_t, void*) {
  const char* name = info->dlpi_name;
  if (name && (std::strstr(name, "_dri.so") || std::strstr(name, "libLLVM") ||
               std::strstr(name, "libgallium") || std::strstr(name, "libEGL_mesa") ||
               std::strstr(name, "libglapi")))
    dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  return 0;
}

}  // namespace

void keepGlDriversLoaded() {
  dl_iterate_phdr(&pinDriver, nullptr);
}

}  // namespace test

extern "C" const char* __lsan_default_options() {
  return "suppressions=" OFFROAD_GL_LEAK_SUPPRESSIONS;
}
