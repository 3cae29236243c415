// A level's finish trigger: the first entry of the player's vehicle parks it
// on the stand, pays the finish coins, marks the level finished, offers the
// free vehicle on odd levels and runs the win sequence.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

class levelsGameManager;

class levelmanager : public plat::Behaviour {
 public:
  int coinsNow = 0;
  int level = 0;
  plat::Ref<plat::GameObject> camrotate;
  plat::Ref<plat::GameObject> rccamera;
  plat::Ref<plat::GameObject> carStand;
  plat::Ref<plat::GameObject> fires;

  void freeCarFunc();

  // Coins added at the finish of a level; none for a number outside 0–9.
  static int finishCoins(int level);

  // Names scripts reach what its fields hold by.
  static void registerFields();

 protected:
  void onTriggerEnter(plat::GameObject& other) override;

 private:
  plat::Sequence levelendwait();
  void parkOnStand(levelsGameManager& lg);
  void payFinish(levelsGameManager& lg);

  plat::Ref<plat::GameObject> spawnplayer;
  bool finish = true;
};
