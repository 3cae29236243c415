// Dialogs that must be answered first: while one is shown, the controls outside it
// take no presses (pointer, keys or scripts), so nothing under it can start meanwhile.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace plat {

class Modal : public Behaviour {
 public:
  // False while a modal of the control's runtime is shown and the control lies outside
  // the one shown last.
  static bool letsThrough(const GameObject& control);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  static std::vector<Ref<Modal>>& shown(Runtime& runtime);
};

}  // namespace plat
