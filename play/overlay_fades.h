// The screen overlays of a mud patch or water crossing: fade in over 1.4
// scaled seconds on entry, out over 0.8 on leaving, in 0.2-second steps.
#pragma once

#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace plat {
class GameObject;
}

namespace playflow {

plat::Sequence overlayFadeIn(plat::Ref<plat::GameObject> up, plat::Ref<plat::GameObject> down);
plat::Sequence overlayFadeOut(plat::Ref<plat::GameObject> up, plat::Ref<plat::GameObject> down);

}  // namespace playflow
