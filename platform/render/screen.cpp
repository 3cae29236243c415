/*
 * Keeps the drawable size as a service of the current runtime: reading falls back to 1280×720
 * until a size is set, while setting needs a runtime.
 */
#include "platform/render/screen.h"

#include "platform/core/runtime.h"

namespace plat {

namespace {

constexpr Vec2 kDefaultSizePx{1280.0f, 720.0f};

struct ScreenSize {
  Vec2 sizePx = kDefaultSizePx;
};

}  // namespace

Vec2 Screen::sizePx() {
  const ScreenSize* size =
      Runtime::hasCurrent() ? Runtime::current().services().find<ScreenSize>() : nullptr;
  return size ? size->sizePx : kDefaultSizePx;
}

void Screen::setSizePx(Vec2 sizePx) {
  Runtime::current().services().ensure<ScreenSize>().sizePx = sizePx;
}

}  // namespace plat
