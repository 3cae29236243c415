/*
 * Rounds the speed's magnitude to whole km/h, so reversing shows no minus sign.
 */
#include "platform/vehicle/speed_readout.h"

#include <cmath>
#include <string>

namespace plat {

void SpeedReadout::update() {
  if (vehicle && label)
    label->text =
        std::to_string(static_cast<int>(std::lround(std::abs(vehicle->speedKmh())))) + " km/h";
}

}  // namespace plat
