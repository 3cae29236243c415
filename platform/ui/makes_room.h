// A box that makes room for a neighbour: its rect stands at one offset while the
// neighbour object is active and at another while it is not, checked after the
// frame's every-frame calls, so it is in place before the frame is drawn.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace plat {

class MakesRoom : public Behaviour {
 public:
  Ref<GameObject> neighbour;
  Vec2 offsetBeside{0.0f};  // while the neighbour shows
  Vec2 offsetAlone{0.0f};

 protected:
  void onEnable() override { place(); }
  void lateUpdate() override { place(); }

 private:
  void place();
};

}  // namespace plat
