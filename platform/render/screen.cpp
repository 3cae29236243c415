/*
 * Holds the drawable size behind a mutex, so readers on other threads get a matching width and
 * height.
 */
#include "platform/render/screen.h"

#include <mutex>

namespace plat {

namespace {
std::mutex gMutex;
Vec2 gSizePx{1280.0f, 720.0f};
}  // namespace

Vec2 Screen::sizePx() {
  std::lock_guard lock(gMutex);
  return gSizePx;
}

void Screen::setSizePx(Vec2 sizePx) {
  std::lock_guard lock(gMutex);
  gSizePx = sizePx;
}

}  // namespace plat
