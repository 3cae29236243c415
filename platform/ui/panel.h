// Panels: groups of controls on a canvas. Keys and the gamepad move the focus
// through the controls of the topmost active panel, starting on its default
// control; Escape (the gamepad's B, a phone's back button) presses the panel's
// back or close button. A panel that comes up fades in and slides up a
// little; that is drawing only, the panel takes presses from its first frame.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/selectable.h"

namespace plat {

class Panel : public Behaviour {
 public:
  Ref<Selectable> backButton;      // empty: Escape does nothing here
  Ref<Selectable> defaultControl;  // its main action; empty: its first control

  static constexpr double kEntranceSeconds = 0.22;
  // How far its entrance has come at that real time: 0 just shown, 1 settled.
  float entrance(double realTimeSeconds) const;
  // The panels still coming up at that real time; the settled ones leave the list.
  static std::vector<Ref<Panel>> entering(double realTimeSeconds);

 protected:
  void onEnable() override;

 private:
  double shownAtS_ = -1.0e9;
};

}  // namespace plat
