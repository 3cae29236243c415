#include "platform/ui/panel.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/runtime.h"

namespace plat {

namespace {

// Main thread only, as every behaviour's life cycle.
std::vector<Ref<Panel>>& comingUp() {
  static std::vector<Ref<Panel>> panels;
  return panels;
}

}  // namespace

float Panel::entrance(double realTimeSeconds) const {
  const double t = (realTimeSeconds - shownAtS_) / kEntranceSeconds;
  return static_cast<float>(std::clamp(t, 0.0, 1.0));
}

std::vector<Ref<Panel>> Panel::entering(double realTimeSeconds) {
  auto& panels = comingUp();
  std::erase_if(panels, [realTimeSeconds](const Ref<Panel>& p) {
    return !p || !p->isActiveAndEnabled() || p->entrance(realTimeSeconds) >= 1.0f;
  });
  return panels;
}

void Panel::onEnable() {
  shownAtS_ = gameObject().runtime().time().realTime;
  comingUp().push_back(this);
}

}  // namespace plat
