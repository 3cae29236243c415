// The finish line: the first car across decides the race, the player's a win
// (celebration effect and camera, then the win sequence), the opponent's a
// loss. A later crossing by either car changes nothing.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

class racingfinishtrigger : public plat::Behaviour {
 public:
  plat::Ref<plat::GameObject> position;
  plat::Ref<plat::GameObject> finishfires;
  plat::Ref<plat::GameObject> rotatecam;
  plat::Ref<plat::GameObject> rccCam;

  bool decided() const { return once; }

  // Names scripts reach what its fields hold by.
  static void registerFields();

 protected:
  void onTriggerEnter(plat::GameObject& other) override;

 private:
  bool once = false;
  bool AIOnce = false;
};
