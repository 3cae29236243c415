// A recovery zone where the vehicle can fall or sink: the chance panel shows
// and, 1.5 scaled seconds after each entry, the vehicle is put back at the
// last checkpoint passed (or the level start).
#pragma once

#include "platform/core/behaviour.h"

class chanceCollider : public plat::Behaviour {
 protected:
  void onTriggerEnter(plat::GameObject& other) override;

 private:
  plat::Sequence chance();
};
