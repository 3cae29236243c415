// Toggles: an on/off switch flipped by a click, optionally in a group where
// turning one on turns the others off.
#pragma once

#include <vector>

#include "platform/ui/call_list.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace plat {

class Toggle;

class ToggleGroup : public Behaviour {
 public:
  // Whether a click may turn the group's only "on" toggle off.
  bool allowSwitchOff = false;

  const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

 private:
  friend class Toggle;
  void join(Toggle& toggle);
  void leave(const Toggle& toggle);
  void turnOthersOff(const Toggle& on);

  std::vector<Ref<Toggle>> toggles_;
};

class Toggle : public Selectable {
 public:
  CallList<bool> onValueChanged;
  Ref<Graphic> checkmark;  // enabled while the toggle is on

  bool isOn() const { return isOn_; }
  // Notifies only on a change; turning on in a group turns the others off.
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);
  // nullptr leaves the current group.
  void setGroup(ToggleGroup* group);
  ToggleGroup* group() const { return group_.get(); }

 protected:
  void pointerClick() override;

 private:
  bool store(bool on);

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace plat
