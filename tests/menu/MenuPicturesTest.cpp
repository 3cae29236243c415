// The built menu scene with a GPU context: the vehicle pictures that a level
// panel and the garage row show are drawn in the frames after the one that
// first shows them, into the textures their images already name.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "menu/Gamemanager.h"
#include "menu/GarageStrip.h"
#include "menu/carselection.h"
#include "platform/physics/physics_world.h"
#include "platform/render/picture_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_system.h"
#include "scenes/kit/vehicle_template.h"
#include "scenes/registry.h"
#include "shell/ProgressKeys.h"
#include "tests/analytics/scripted_services.h"
#include "tests/platform/render/offscreen.h"
#include "tests/support/vehicle_pictures.h"

namespace {

// A base, so that the services outlive the window's runtime.
struct WithServices {
  ScriptedServices services;
};

class MenuPicturesTest : public WithServices, public test::OffscreenTest {
 protected:
  void SetUp() override {
    OffscreenTest::SetUp();
    if (IsSkipped()) return;
    services.handTo(runtime);
    test_support::forgetVehiclePictures();
    for (const char* key :
         {ProgressKeys::namescreen, ProgressKeys::appOpen, ProgressKeys::zerucutscene})
      services.store.setInt(key, 1);
    scenes::registerGameScenes(runtime);
    runtime.openScene(1);
    drawFrame();
    menu = Gamemanager::instance.get();
    pictures = plat::PictureRenderer::of(runtime);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(pictures, nullptr);
  }

  // The picture named, with the alpha at its centre: 0 until its vehicle is drawn.
  static int centreAlpha(const std::string& name) {
    const auto texture = plat::Textures::find(name);
    if (!texture) return -1;
    const auto centre =
        static_cast<std::size_t>((texture->height() / 2) * texture->width() + texture->width() / 2);
    return texture->texels()[centre * 4 + 3];
  }
  std::vector<std::string> stripPictures() const {
    std::vector<std::string> names;
    const auto* strip = runtime.findObjectOfType<GarageStrip>();
    if (!strip) return names;
    for (const auto& frame : strip->offroadRow.frames)
      names.push_back(frame->gameObject().getBehaviour<plat::Image>()->picture);
    return names;
  }

  plat::UiSystem ui{runtime};
  plat::PhysicsWorld physics{runtime};
  Gamemanager* menu = nullptr;
  plat::PictureRenderer* pictures = nullptr;
};

TEST_F(MenuPicturesTest, PicturesAreDrawnAfterTheFrameThatOpensTheirPanel) {
  ASSERT_EQ(pictures->picturesMade(), 0) << "the menu's first frame draws no picture";
  menu->offroadModeBtnFunc();
  drawFrame();
  EXPECT_EQ(pictures->picturesMade(), 0) << "the frame that opens the level panel";
  EXPECT_EQ(centreAlpha("vehicle-0"), 0) << "named, see-through until drawn";
  drawFrame();
  EXPECT_EQ(centreAlpha("vehicle-0"), 255) << "the level panel's vehicle";

  menu->levelselectionfunc("1");
  const int made = pictures->picturesMade();
  drawFrame();
  EXPECT_EQ(pictures->picturesMade(), made) << "the frame that opens the garage";
  const std::vector<std::string> names = stripPictures();
  ASSERT_EQ(names.size(), kit::gameVehicles().size());
  for (const std::string& name : names) EXPECT_GE(centreAlpha(name), 0) << name << " is named";
  for (std::size_t frame = 0; frame < names.size() && pictures->picturesWaiting() > 0; ++frame)
    drawFrame();
  for (const std::string& name : names) EXPECT_EQ(centreAlpha(name), 255) << name;
}

// A paint the rewarded ad unlocks redraws the hero's picture, which shows the old paint meanwhile.
TEST_F(MenuPicturesTest, RepaintingAHeroVehicleRedrawsItsPicture) {
  menu->offroadModeBtnFunc();
  drawFrame();
  menu->levelselectionfunc("1");
  for (int frame = 0; frame < 40 && pictures->picturesWaiting() > 0; ++frame) drawFrame();
  ASSERT_EQ(pictures->picturesWaiting(), 0);
  const auto picture = plat::Textures::find("vehicle-0");
  ASSERT_NE(picture, nullptr);
  const std::vector<std::uint8_t> yellow = picture->texels();
  ASSERT_FALSE(yellow.empty());
  ASSERT_NE(carselection::instance, nullptr);
  carselection::instance->redSuccess();
  EXPECT_EQ(plat::Textures::find("vehicle-0"), picture) << "the strip's image keeps its texture";
  EXPECT_EQ(centreAlpha("vehicle-0"), 255) << "the old picture until the new one is drawn";
  drawFrame();
  drawFrame();
  EXPECT_EQ(pictures->picturesWaiting(), 0);
  EXPECT_NE(picture->texels(), yellow) << "drawn again in the new paint";
}

}  // namespace
