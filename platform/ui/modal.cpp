/*
 * Keeps a list of enabled modals per runtime and answers from it whether a control may be pressed:
 * enabling appends, disabling removes, and the last live entry decides.
 */
#include "platform/ui/modal.h"

#include <algorithm>

#include "platform/core/runtime.h"

namespace plat {
namespace {

// The modals of one runtime in the order they were shown.
struct ShownModals {
  std::vector<Ref<Modal>> inOrder;
};

}  // namespace

std::vector<Ref<Modal>>& Modal::shown(Runtime& runtime) {
  return runtime.services().ensure<ShownModals>().inOrder;
}

void Modal::onEnable() {
  shown(gameObject().runtime()).push_back(this);
}

void Modal::onDisable() {
  std::erase_if(shown(gameObject().runtime()),
                [this](const Ref<Modal>& m) { return !m || m.get() == this; });
}

bool Modal::letsThrough(const GameObject& control) {
  const auto& modals = shown(control.runtime());
  // Emptied refs can linger until the next disable, so they are skipped.
  const auto last = std::find_if(modals.rbegin(), modals.rend(),
                                 [](const Ref<Modal>& m) { return static_cast<bool>(m); });
  if (last == modals.rend()) return true;
  const GameObject* dialog = &(*last)->gameObject();
  // Starts at the control itself, so one on the dialog's own object passes too.
  for (const GameObject* o = &control; o; o = o->parent())
    if (o == dialog) return true;
  return false;
}

}  // namespace plat
