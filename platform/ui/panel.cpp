#include "platform/ui/panel.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/runtime.h"

namespace plat {

namespace {

// The panels of one runtime still coming up. Main thread only, as every
// behaviour's life cycle.
struct ComingUp {
  std::vector<Ref<Panel>> panels;
};

std::vector<Ref<Panel>>& comingUp(Runtime& runtime) {
  return runtime.services().ensure<ComingUp>().panels;
}

}  // namespace

float Panel::entrance(double realTimeSeconds) const {
  const double t = (realTimeSeconds - shownAtS_) / kEntranceSeconds;
  return static_cast<float>(std::clamp(t, 0.0, 1.0));
}

std::vector<Ref<Panel>> Panel::entering(double realTimeSeconds) {
  auto& panels = comingUp(Runtime::current());
  std::erase_if(panels, [realTimeSeconds](const Ref<Panel>& p) {
    return !p || !p->isActiveAndEnabled() || p->entrance(realTimeSeconds) >= 1.0f;
  });
  return panels;
}

void Panel::onEnable() {
  shownAtS_ = gameObject().runtime().time().realTime;
  comingUp(gameObject().runtime()).push_back(this);
}

}  // namespace plat
