// The built race scene with a GPU context: the versus screen's opponent slot
// shows a drawn picture while the names shuffle, never an undrawn one (which
// would paint as a plain white box).
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/physics_world.h"
#include "platform/render/texture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_system.h"
#include "race/racinggamemanager.h"
#include "scenes/registry.h"
#include "tests/analytics/scripted_services.h"
#include "tests/platform/render/offscreen.h"
#include "tests/support/vehicle_pictures.h"

namespace {

// A base, so that the services outlive the window's runtime.
struct WithServices {
  ScriptedServices services;
};

class RacePicturesTest : public WithServices, public test::OffscreenTest {
 protected:
  void SetUp() override {
    OffscreenTest::SetUp();
    if (IsSkipped()) return;
    services.handTo(runtime);
    test_support::forgetVehiclePictures();
    scenes::registerGameScenes(runtime);
    runtime.openScene(3);
  }

  // The alpha at the centre of the picture the image shows; -1 when nothing is named by it.
  static int centreAlpha(const plat::Image& image) {
    const auto texture = plat::Textures::find(image.picture);
    if (!texture) return -1;
    const auto centre =
        static_cast<std::size_t>((texture->height() / 2) * texture->width() + texture->width() / 2);
    return texture->texels()[centre * 4 + 3];
  }

  plat::UiSystem ui{runtime};
  plat::PhysicsWorld physics{runtime};
};

TEST_F(RacePicturesTest, TheOpponentSlotShowsADrawnPictureWhileTheNamesShuffle) {
  racinggamemanager* rm = runtime.findObjectOfType<racinggamemanager>();
  ASSERT_NE(rm, nullptr);
  ASSERT_NE(rm->enemyCarImg.get(), nullptr);
  const plat::Image& slot = *rm->enemyCarImg;
  const std::string waiting = slot.picture;
  // Past the versus screen's first wait and into the shuffle, with the opponent not yet picked.
  for (int frame = 0; frame < 150; ++frame) {
    drawFrame();
    ASSERT_GE(centreAlpha(slot), 0) << "frame " << frame << ": " << slot.picture << " is unnamed";
  }
  EXPECT_EQ(slot.picture, waiting);
  EXPECT_EQ(rm->AI.get(), nullptr) << "still shuffling";
  EXPECT_EQ(centreAlpha(slot), 255) << "the waiting opponent's vehicle is drawn";
}

}  // namespace
