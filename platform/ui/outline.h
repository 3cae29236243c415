// A highlight drawn around the element's graphic while the behaviour is enabled.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace plat {

class Outline : public Behaviour {
 public:
  Color color{0.0f, 0.0f, 0.0f, 0.5f};
  float widthPx = 2.0f;  // reference pixels
};

}  // namespace plat
