// Logs the name of whatever starts touching its object.
#pragma once

#include "platform/core/behaviour.h"

class collisioncheck : public plat::Behaviour {
 protected:
  void onCollisionEnter(plat::GameObject& other) override;
};
