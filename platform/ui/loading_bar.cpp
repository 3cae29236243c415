/*
 * Runs a scene load as a coroutine that resumes once a frame.
 */
#include "platform/ui/loading_bar.h"

#include <algorithm>

#include "platform/core/runtime.h"

namespace plat {

Sequence loadSceneWithBar(Runtime& runtime, int sceneIndex, Ref<GameObject> screen,
                          Ref<Slider> bar) {
  const auto load = runtime.loadSceneAsync(sceneIndex);
  setActive(screen, true);
  while (!load->isDone()) {
    // Progress 0.45 gives 0.45 / 0.9 = 0.5; with an empty bar the load is still waited for.
    if (bar) bar->setValue(std::clamp(load->progress() / 0.9f, 0.0f, 1.0f));
    co_await nextFrame();
  }
}

}  // namespace plat
