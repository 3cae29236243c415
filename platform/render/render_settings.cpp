#include "platform/render/render_settings.h"

namespace plat {

RenderSettings& RenderSettings::of(Runtime& runtime) {
  return runtime.sceneServices().ensure<RenderSettings>();
}

RenderQuality resolvedQuality(RenderQuality asked, std::string_view glRenderer) {
  if (asked != RenderQuality::automatic) return asked;
  // Mesa's CPU drivers and the usual CPU fallbacks of other platforms.
  for (std::string_view software : {"llvmpipe", "softpipe", "swrast", "SwiftShader"})
    if (glRenderer.find(software) != std::string_view::npos) return RenderQuality::low;
  return RenderQuality::high;
}

}  // namespace plat
