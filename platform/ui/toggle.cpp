/*
 * Flips toggles and, through the group's list of members, switches the others off when one turns
 * on.
 */
#include "platform/ui/toggle.h"

#include <algorithm>

namespace plat {

void ToggleGroup::join(Toggle& toggle) {
  toggles_.emplace_back(&toggle);
}

void ToggleGroup::leave(const Toggle& toggle) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::turnOthersOff(const Toggle& on) {
  // A copy, because a call run by setIsOn may make toggles join or leave.
  const std::vector<Ref<Toggle>> members = toggles_;
  for (const auto& t : members)
    if (t && t.get() != &on) t->setIsOn(false);
}

void Toggle::setIsOn(bool on) {
  if (store(on)) onValueChanged.invoke(isOn_);
  // Runs even if the toggle was already on; the others receive false, so this does not recurse.
  if (on)
    if (ToggleGroup* g = group_.get()) g->turnOthersOff(*this);
}

void Toggle::setIsOnWithoutNotify(bool on) {
  store(on);
}

bool Toggle::store(bool on) {
  const bool changed = isOn_ != on;
  isOn_ = on;
  if (Graphic* mark = checkmark.get()) mark->setEnabled(on);
  return changed;
}

void Toggle::setGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get()) old->leave(*this);
  group_ = group;
  if (group) group->join(*this);
}

void Toggle::pointerClick() {
  const ToggleGroup* g = group_.get();
  // Limits clicks only: setIsOn(false) from code still works.
  if (isOn_ && g && !g->allowSwitchOff) return;
  setIsOn(!isOn_);
}

}  // namespace plat
