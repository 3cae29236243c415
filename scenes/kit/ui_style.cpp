#include "scenes/kit/ui_style.h"

#include <mutex>

#include "platform/render/texture_atlas.h"
#include "scenes/kit/ui_skins.h"

namespace kit::style {

void prepareUiAtlas() {
  static std::once_flag made;
  std::call_once(made, [] { plat::publishAtlas(kAtlasName, drawSkins()); });
}

}  // namespace kit::style
