#include "platform/render/render_settings.h"

namespace plat {

RenderSettings& RenderSettings::current() {
  static RenderSettings settings;
  return settings;
}

}  // namespace plat
