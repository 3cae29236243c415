#include "platform/ui/modal.h"

#include <algorithm>

namespace plat {

std::vector<Ref<Modal>>& Modal::shown() {
  static std::vector<Ref<Modal>> modals;
  return modals;
}

void Modal::onEnable() {
  shown().push_back(this);
}

void Modal::onDisable() {
  std::erase_if(shown(), [this](const Ref<Modal>& m) { return !m || m.get() == this; });
}

bool Modal::letsThrough(const GameObject& control) {
  const auto& modals = shown();
  const auto last = std::find_if(modals.rbegin(), modals.rend(), [&control](const Ref<Modal>& m) {
    return m && &m->gameObject().runtime() == &control.runtime();
  });
  if (last == modals.rend()) return true;
  const GameObject* dialog = &(*last)->gameObject();
  for (const GameObject* o = &control; o; o = o->parent())
    if (o == dialog) return true;
  return false;
}

}  // namespace plat
