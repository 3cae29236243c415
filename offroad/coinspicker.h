// A coin on the route: picking it up shows its effect and pays 1 coin.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/runtime.h"

class coinspicker : public plat::Behaviour {
 public:
  plat::ObjectTemplate coinVfx;

 protected:
  void onTriggerEnter(plat::GameObject& other) override;

 private:
  int checkcoins = 0;
};
