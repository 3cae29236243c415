/*
 * Keeps one RenderSettings among the scene services, fetched through ensure.
 */
#include "platform/render/render_settings.h"

namespace plat {

RenderSettings& RenderSettings::of(Runtime& runtime) {
  return runtime.sceneServices().ensure<RenderSettings>();
}

}  // namespace plat
