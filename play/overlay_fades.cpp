/*
 * Fades a pair of overlays by stepping their alpha in sequences that wait between steps. On the
 * way in, up leads and down follows; on the way out both step together. The references are taken
 * by value, so each sequence keeps its own copies across the waits.
 */
#include "play/overlay_fades.h"

#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"

namespace playflow {
namespace {

// Seven waits fade in and four fade out, which makes 1.4 and 0.8 seconds.
constexpr double kStepSeconds = 0.2;

// Full white (every channel saturated) at the given opacity; only the opacity varies.
void setOpacity(const plat::Ref<plat::GameObject>& overlay, float alpha) {
  if (!overlay) return;
  if (auto* image = overlay->getBehaviour<plat::Image>()) image->color = {1.0f, 1.0f, 1.0f, alpha};
}

}  // namespace

plat::Sequence overlayFadeIn(plat::Ref<plat::GameObject> up, plat::Ref<plat::GameObject> down) {
  setActive(up, true);
  co_await plat::seconds(kStepSeconds);
  setOpacity(up, 0.25f);
  co_await plat::seconds(kStepSeconds);
  setOpacity(up, 0.5f);
  // down starts 0.4 seconds after up and reaches full opacity one step after it.
  setActive(down, true);
  co_await plat::seconds(kStepSeconds);
  setOpacity(down, 0.25f);
  co_await plat::seconds(kStepSeconds);
  setOpacity(down, 0.5f);
  co_await plat::seconds(kStepSeconds);
  setOpacity(up, 0.75f);
  co_await plat::seconds(kStepSeconds);
  setOpacity(up, 1.0f);
  setOpacity(down, 0.75f);
  co_await plat::seconds(kStepSeconds);
  setOpacity(down, 1.0f);
}

plat::Sequence overlayFadeOut(plat::Ref<plat::GameObject> up, plat::Ref<plat::GameObject> down) {
  for (const float alpha : {0.75f, 0.5f, 0.25f}) {
    co_await plat::seconds(kStepSeconds);
    setOpacity(up, alpha);
    setOpacity(down, alpha);
  }
  // The 0.25 step gets its full wait before the objects go off; alpha is never set to 0.
  co_await plat::seconds(kStepSeconds);
  setActive(up, false);
  setActive(down, false);
}

}  // namespace playflow
