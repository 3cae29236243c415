#include "scenes/save_notice.h"

#include "scenes/kit/ui_builders.h"
#include "shell/SaveFailedNotice.h"

namespace scenes {

void buildSaveNotice(plat::Runtime& runtime) {
  using kit::Anchor;
  using kit::Place;
  constexpr int kAboveEveryScene = 100;
  plat::GameObject& canvas =
      kit::canvas(runtime, "saveNoticeCanvas", {.sortOrder = kAboveEveryScene});
  // A label lets the pointer through, so the notice never holds a control under it.
  plat::GameObject& notice =
      kit::label(canvas, "saveNotice", Place::at(Anchor::bottom, {0.0f, -24.0f}, {1100.0f, 48.0f}),
                 "Progress cannot be saved right now. It is kept and saved once there is room.",
                 {.fontSize = 26.0f, .color = {1.0f, 0.45f, 0.35f, 1.0f}})
          .gameObject();
  notice.setActive(false);
  canvas.addBehaviour<SaveFailedNotice>().notice = &notice;
  runtime.dontDestroyOnLoad(canvas);
}

}  // namespace scenes
