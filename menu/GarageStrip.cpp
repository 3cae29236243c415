#include "menu/GarageStrip.h"

#include "menu/carselection.h"
#include "platform/store/prefs.h"
#include "shell/ProgressKeys.h"

// The mode is chosen before the garage opens and stays while it is open.
void GarageStrip::onEnable() {
  const int mode = plat::Prefs::getInt(ProgressKeys::mode);
  plat::setActive(offroadRow.row, mode == 0);
  plat::setActive(racingRow.row, mode == 1);
  askPictures(mode == 1 ? racingRow : offroadRow);
  update();
}

void GarageStrip::update() {
  const int shown = carselection::instance ? carselection::instance->index : -1;
  frameShown(offroadRow, shown);
  frameShown(racingRow, shown);
}

void GarageStrip::frameShown(const Row& row, int shown) {
  for (std::size_t i = 0; i < row.frames.size(); ++i)
    if (plat::Outline* frame = row.frames[i].get())
      frame->setEnabled(row.firstVehicle + static_cast<int>(i) == shown);
}

// The shown row's pictures, then the rest of the off-road row, which holds every vehicle.
void GarageStrip::askPictures(const Row& shown) {
  if (asked_ || !askPicture) return;
  asked_ = true;
  const int shownEnd = shown.firstVehicle + static_cast<int>(shown.frames.size());
  for (int vehicle = shown.firstVehicle; vehicle < shownEnd; ++vehicle) askPicture(vehicle);
  const int end = offroadRow.firstVehicle + static_cast<int>(offroadRow.frames.size());
  for (int vehicle = offroadRow.firstVehicle; vehicle < end; ++vehicle)
    if (vehicle < shown.firstVehicle || vehicle >= shownEnd) askPicture(vehicle);
}
