// Past the finish line: whatever drives in stops being moved by physics.
#pragma once

#include "platform/core/behaviour.h"

class racingcarstoptrigger : public plat::Behaviour {
 protected:
  void onTriggerEnter(plat::GameObject& other) override;
};
