// The driving HUD on a canvas, placed against the window's edges: the touch
// buttons ("LeftButton", "RightButton", "GasButton", "BrakeButton"), the
// steering wheel ("SteeringWheel"), the button that switches between them
// ("ModeButton", bound to "OnScreenControls.switchMode") and a speed readout
// ("Speed" with "SpeedLabel").
#pragma once

#include "platform/core/runtime.h"
#include "platform/vehicle/on_screen_controls.h"
#include "platform/vehicle/speed_readout.h"

namespace kit {

plat::OnScreenControls& addDrivingControls(plat::GameObject& canvas);
void addControlModeButton(plat::GameObject& canvas, plat::OnScreenControls& controls);
plat::SpeedReadout& addSpeedReadout(plat::GameObject& canvas,
                                    const plat::Ref<plat::GameObject>& vehicle);

}  // namespace kit
