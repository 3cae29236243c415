// The row of vehicle pictures over the garage: the row of the stored mode
// shows (every vehicle off-road, vehicle 8 and after in races; none for any
// other mode) with the vehicle on the stage framed. The pictures are asked
// for when the garage first opens, the shown row's first, and drawn a few a
// frame after that, so opening it never stalls on them.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/outline.h"

class GarageStrip : public plat::Behaviour {
 public:
  struct Row {
    plat::Ref<plat::GameObject> row;
    int firstVehicle = 0;
    std::vector<plat::Ref<plat::Outline>> frames;  // one per picture, in vehicle order
  };

  // Scene data: the off-road row, then the race row.
  Row offroadRow;
  Row racingRow;
  // Asks for the picture of a vehicle, which its image names already.
  std::function<void(int vehicle)> askPicture;

 protected:
  void onEnable() override;
  void update() override;

 private:
  static void frameShown(const Row& row, int shown);
  void askPictures(const Row& shown);

  bool asked_ = false;
};
