#include "menu/GarageStrip.h"

#include "menu/carselection.h"
#include "platform/store/prefs.h"
#include "shell/ProgressKeys.h"

// The mode is chosen before the garage opens and stays while it is open.
void GarageStrip::onEnable() {
  const int mode = plat::Prefs::getInt(ProgressKeys::mode);
  plat::setActive(offroadRow.row, mode == 0);
  plat::setActive(racingRow.row, mode == 1);
  update();
}

void GarageStrip::update() {
  drawNextPicture();
  const int shown = carselection::instance ? carselection::instance->index : -1;
  frameShown(offroadRow, shown);
  frameShown(racingRow, shown);
}

void GarageStrip::frameShown(const Row& row, int shown) {
  for (std::size_t i = 0; i < row.frames.size(); ++i)
    if (plat::Outline* frame = row.frames[i].get())
      frame->setEnabled(row.firstVehicle + static_cast<int>(i) == shown);
}

// The off-road row holds every vehicle.
void GarageStrip::drawNextPicture() {
  if (!drawPicture || drawn_ >= static_cast<int>(offroadRow.frames.size())) return;
  drawPicture(offroadRow.firstVehicle + drawn_++);
}
