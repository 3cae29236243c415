// Panels: groups of controls on a canvas. Keys and the gamepad move the focus
// through the controls of the topmost active panel, starting on its default
// control; Escape (the gamepad's B, a phone's back button) presses the panel's
// back or close button.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/selectable.h"

namespace plat {

class Panel : public Behaviour {
 public:
  Ref<Selectable> backButton;      // empty: Escape does nothing here
  Ref<Selectable> defaultControl;  // its main action; empty: its first control
};

}  // namespace plat
