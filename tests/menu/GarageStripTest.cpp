/*
 * Checks the row of vehicle pictures in the garage: which row a mode shows, which picture is
 * framed and in what order the pictures are asked for. The strip is built by hand inside the
 * garage panel once the menu is open, so it stays hidden until that panel is shown. A frame has to
 * run after each change before the frames or the requests are read.
 */
#include "menu/GarageStrip.h"

#include "tests/menu/menu_rig.h"

namespace {

// The rig's garage with a row of pictures per mode inside its panel.
class GarageStripTest : public MenuRig {
 protected:
  // The mode must be stored before the menu opens, since the menu picks its vehicle on creation.
  // Each call builds a new strip and points rows at it.
  void openWithStrip(int mode) {
    services.store.setInt("mode", mode);
    openMenu();
    auto strip = make("carPictures", gm->garagePanel.get());
    rows = &strip->addBehaviour<GarageStrip>();
    rows->offroadRow = row(*strip, 0);
    rows->racingRow = row(*strip, carselection::firstRaceVehicle);
  }
  GarageStrip::Row row(plat::GameObject& strip, int first) {
    GarageStrip::Row built{.row = make("row", &strip), .firstVehicle = first, .frames = {}};
    // Both rows run to the last vehicle, so the race vehicles have a picture in each. Frame i
    // belongs to vehicle first + i: in the race row, which starts at 8, frame 1 is vehicle 9.
    for (int n = first; n < vehicleCount; ++n)
      built.frames.push_back(
          &make(std::to_string(n), built.row.get())->addBehaviour<plat::Outline>());
    return built;
  }
  // The vehicles whose pictures are framed, in the row that shows.
  std::vector<int> framed() const {
    std::vector<int> numbers;
    for (const GarageStrip::Row* r : {&rows->offroadRow, &rows->racingRow}) {
      // The hidden row is passed over, as a race vehicle stands in both rows and could otherwise
      // be listed twice.
      if (!r->row->activeInHierarchy()) continue;
      for (std::size_t i = 0; i < r->frames.size(); ++i)
        if (r->frames[i]->isActiveAndEnabled())
          numbers.push_back(r->firstVehicle + static_cast<int>(i));
    }
    return numbers;
  }

  GarageStrip* rows = nullptr;
};

TEST_F(GarageStripTest, TheModesRowShowsWithTheVehicleOnTheStageFramed) {
  struct Case {
    int mode;
    std::vector<int> framedOnOpen, framedAfterNext, framedAfterPrevious;
  };
  const Case cases[] = {
      {0, {0}, {1}, {0}}, {1, {8}, {9}, {8}}, {7, {}, {}, {}},  // any other mode shows no row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    openWithStrip(c.mode);
    gm->garagePanel->setActive(true);
    frames(1);
    EXPECT_EQ(framed(), c.framedOnOpen);
    garage->nextBtn();
    frames(1);
    EXPECT_EQ(framed(), c.framedAfterNext);
    garage->previousBtn();
    frames(1);
    EXPECT_EQ(framed(), c.framedAfterPrevious);
  }
}

TEST_F(GarageStripTest, EveryPictureIsAskedForOnceWhenTheGarageFirstOpensTheShownRowFirst) {
  for (const int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    openWithStrip(mode);
    std::vector<int> asked;
    rows->askPicture = [&asked](int vehicle) { asked.push_back(vehicle); };
    frames(2);
    EXPECT_TRUE(asked.empty()) << "the garage is closed";
    gm->garagePanel->setActive(true);
    frames(1);
    // Closing and opening the panel again must add no request to those of the first opening.
    gm->garagePanel->setActive(false);
    frames(1);
    gm->garagePanel->setActive(true);
    frames(1);
    const int first = mode == 1 ? carselection::firstRaceVehicle : 0;
    // Mode 1 expects 8 up to the last vehicle and then 0 to 7. In mode 0 the first loop already
    // covers all of them and the second adds none.
    std::vector<int> expected;
    for (int n = first; n < vehicleCount; ++n) expected.push_back(n);
    for (int n = 0; n < first; ++n) expected.push_back(n);
    EXPECT_EQ(asked, expected);
  }
}

}  // namespace
