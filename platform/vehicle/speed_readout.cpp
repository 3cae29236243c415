/*
 * Shows speed without its sign, so reversing counts up too; with no vehicle it shows 0 and keeps
 * asking findVehicle at each update.
 */
#include "platform/vehicle/speed_readout.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace plat {

void SpeedReadout::update() {
  if (!vehicle && findVehicle) vehicle = findVehicle();
  const float kmh = vehicle ? std::abs(vehicle->speedKmh()) : 0.0f;
  if (label) label->text = std::to_string(static_cast<int>(std::lround(kmh))) + unit;
  if (dial && fullScaleKmh > 0.0f) dial->setFillAmount(std::clamp(kmh / fullScaleKmh, 0.0f, 1.0f));
}

}  // namespace plat
