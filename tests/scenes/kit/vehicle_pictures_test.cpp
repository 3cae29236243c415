// Vehicle pictures: drawn once over a transparent background where there is
// a GPU context, named placeholders where there is none.
#include "scenes/kit/vehicle_pictures.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/log.h"
#include "platform/render/picture_renderer.h"
#include "platform/render/screenshot.h"
#include "platform/render/texture.h"
#include "scenes/kit/vehicle_template.h"
#include "tests/platform/render/offscreen.h"
#include "tests/support/vehicle_pictures.h"

namespace {

using namespace plat;
using namespace kit;

// The runtime here is a plain one, with no offscreen window behind it, so this is the path where a
// picture's name is handed out but no texture is ever made for it.
TEST(VehiclePicturesHeadlessTest, EveryVehicleGetsItsPlaceholderNameAndNothingIsLeftBehind) {
  Log::setEchoLevel(LogLevel::error);
  // Textures are looked up by name without going through a runtime, so a picture left by an
  // earlier test would make the null checks below fail.
  test_support::forgetVehiclePictures();
  Runtime runtime;
  const auto names = vehiclePictureNames(gameVehicles());
  ASSERT_EQ(names.size(), gameVehicles().size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(names[i], "vehicle-" + std::to_string(gameVehicles()[i].number));
    drawVehiclePictureNamed(runtime, gameVehicles(), names[i]);
    EXPECT_EQ(Textures::find(names[i]), nullptr) << "nothing is drawn without a GPU context";
  }
  // A model set up to be photographed would show here as a leftover object.
  EXPECT_TRUE(runtime.allObjects().empty());
}

class VehiclePicturesTest : public test::OffscreenTest {
 protected:
  // Overriding SetUp replaces the base one, so it has to be called by hand. Forgetting earlier
  // pictures then lets each test count and find only what it draws itself.
  void SetUp() override {
    OffscreenTest::SetUp();
    test_support::forgetVehiclePictures();
  }
};

TEST_F(VehiclePicturesTest, PictureShowsTheVehicleOverATransparentBackgroundAndIsMadeOnce) {
  // This vehicle is used because its paint is green, which the pixel count further down can tell
  // from the rest.
  const VehicleDefinition& green = vehicleNumbered(gameVehicles(), 2);  // "#3b6e3b"
  PictureRenderer* pictures = PictureRenderer::of(runtime);
  ASSERT_NE(pictures, nullptr);
  // As a scene builder takes it: the model's behaviours have not woken yet.
  std::string name;
  runtime.registerScene(1, "garage", [&](Runtime& r) { name = vehiclePicture(r, green); });
  runtime.openScene(1);
  EXPECT_EQ(name, "vehicle-2");
  const auto picture = Textures::find(name);
  ASSERT_NE(picture, nullptr);
  writePng(std::filesystem::path(::testing::TempDir()) / "vehicle-2.png", picture->width(),
           picture->height(), picture->texels());

  // Texels lie row by row, four values each, with alpha last. In a picture 256 wide, the alpha of
  // x 1, y 2 is at (2 * 256 + 1) * 4 + 3 = 2055.
  const auto alphaAt = [&](int x, int y) {
    return picture->texels()[static_cast<std::size_t>(y * picture->width() + x) * 4 + 3];
  };
  const int w = picture->width(), h = picture->height();
  for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
    EXPECT_EQ(alphaAt(x, y), 0) << "corner " << x << "," << y;
  EXPECT_EQ(alphaAt(w / 2, h / 2), 255) << "the vehicle fills the middle";
  int paint = 0;
  for (std::size_t i = 0; i < picture->texels().size(); i += 4) {
    const auto* p = &picture->texels()[i];
    // Counts opaque pixels whose green leads both red and blue by more than 15. The paint, 3b6e3b,
    // is 59, 110, 59, a lead of 51, so shaded paint still counts while grey and black parts do
    // not.
    if (p[3] == 255 && p[1] > p[0] + 15 && p[1] > p[2] + 15) ++paint;
  }
  EXPECT_GT(paint, w * h / 20) << "the green paint is drawn";

  EXPECT_EQ(vehiclePicture(runtime, green), name);
  // This compares the pointers, so a fresh texture stored under the same name would fail even if
  // it looked alike.
  EXPECT_EQ(Textures::find(name), picture) << "kept, not drawn again";
  EXPECT_EQ(pictures->picturesMade(), 1);
  drawFrame();
  EXPECT_EQ(runtime.find(name), nullptr) << "the model photographed is gone";
  EXPECT_EQ(at(width / 2, 90).a, 255) << "the window's own drawing goes on";
}

TEST_F(VehiclePicturesTest, AListIsNamedAtOnceAndDrawnAFewAFrameAfterTheFirstFrame) {
  PictureRenderer* pictures = PictureRenderer::of(runtime);
  ASSERT_NE(pictures, nullptr);
  std::vector<std::string> names;
  runtime.registerScene(1, "garage", [&](Runtime& r) {
    for (const auto& vehicle : gameVehicles()) names.push_back(vehiclePictureLater(r, vehicle));
  });
  runtime.openScene(1);
  ASSERT_EQ(names.size(), gameVehicles().size());
  // Holding the textures from before the first frame lets the end of the test prove that the very
  // same objects were filled in, not replaced.
  std::vector<std::shared_ptr<Texture>> shown;
  for (const std::string& name : names) shown.push_back(Textures::find(name));
  for (const auto& texture : shown) {
    ASSERT_NE(texture, nullptr) << "named before any frame";
    EXPECT_EQ(texture->texels()[3], 0) << "see-through until drawn";
  }

  drawFrame();
  EXPECT_EQ(pictures->picturesMade(), 0) << "the first frame waits for no picture";
  // At one picture a frame, n vehicles need n frames, and more a frame only shortens that. The
  // limit also ends the loop if the queue stalls, and the check after it then reports how many
  // frames went by.
  const int withinFrames = static_cast<int>(names.size());  // at least one a frame
  int frames = 0;
  while (pictures->picturesWaiting() > 0 && frames < withinFrames) {
    drawFrame();
    ++frames;
  }
  EXPECT_EQ(pictures->picturesWaiting(), 0) << "still waiting after " << frames << " frames";
  EXPECT_EQ(pictures->picturesMade(), static_cast<int>(names.size()));
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(Textures::find(names[i]), shown[i]) << "drawn into the texture images already show";
    const Texture& t = *shown[i];
    // The alpha of the middle texel: in a 4 by 4 picture, (2 * 4 + 2) * 4 + 3 = 43.
    EXPECT_EQ(
        t.texels()[static_cast<std::size_t>((t.height() / 2) * t.width() + t.width() / 2) * 4 + 3],
        255)
        << names[i] << " shows its vehicle";
  }
  for (const std::string& name : names) EXPECT_EQ(runtime.find(name), nullptr);
}

// Only a name that belongs to a listed vehicle may queue a picture. Both calls come before any
// frame, so the count of one at the end shows that "enemy3" added nothing.
TEST_F(VehiclePicturesTest, ANamedPictureIsDrawnAloneAndOtherNamesDrawNothing) {
  drawVehiclePictureNamed(runtime, gameVehicles(), "vehicle-5");
  drawVehiclePictureNamed(runtime, gameVehicles(), "enemy3");
  PictureRenderer* pictures = PictureRenderer::of(runtime);
  // Allows three frames, because the first frame after a request may draw no picture, and stops
  // early once the queue is empty.
  for (int frame = 0; frame < 3 && pictures->picturesWaiting() > 0; ++frame) drawFrame();
  EXPECT_EQ(pictures->picturesMade(), 1);
  EXPECT_NE(Textures::find("vehicle-5"), nullptr);
  EXPECT_EQ(Textures::find("vehicle-4"), nullptr);
}

}  // namespace
