// A trigger before a rockfall or, on level 8, the falling trees. The rockfall
// runs once: a warning, the stones come down in front of their own camera and
// the vehicle is held for 8 scaled seconds. The trees topple on every entry.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

class fallingStones : public plat::Behaviour {
 public:
  plat::Ref<plat::GameObject> fallingStone;
  plat::Ref<plat::GameObject> fallingtree1;
  plat::Ref<plat::GameObject> fallingtree2;
  plat::Ref<plat::GameObject> camra;

  // Names scripts reach what its fields hold by.
  static void registerFields();

 protected:
  void start() override;
  void onTriggerEnter(plat::GameObject& other) override;

 private:
  plat::Sequence rockfall(plat::Ref<plat::GameObject> held);
  plat::Sequence treefall();

  bool once = false;
};
