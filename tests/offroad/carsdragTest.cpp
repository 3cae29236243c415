/*
 * Presses and releases the pedal in two-wheel drive, four-wheel drive and the race modes, and
 * checks which body's drag changes and whether the controller pushes. The mode in the store
 * decides which vehicle is acted on, and the controller's four-wheel setting decides whether a
 * press also starts a push.
 */
#include "offroad/carsdrag.h"

#include "OffroadFixture.h"

namespace offroad_test {
namespace {

class CarsdragTest : public OffroadTest {
 protected:
  void SetUp() override {
    openLevel(0);
    pedal = &runtime.createObject("pedal")->addBehaviour<carsdrag>();
  }
  carsdrag* pedal = nullptr;
};

TEST_F(CarsdragTest, TwoWheelDrivePedalsChangeOnlyTheDrag) {
  body().drag = 0.7f;
  pedal->ondown(1);
  // A press sets the drag outright, so the 0.7 is lost, while a release adds 2 to whatever is
  // there: 0.01, then 2.01, then 4.01.
  EXPECT_FLOAT_EQ(body().drag, 0.01f);
  EXPECT_FALSE(lg->force);
  const int direction = lg->direction;
  pedal->ondown(-1);
  EXPECT_EQ(lg->direction, direction);
  pedal->onup();
  EXPECT_NEAR(body().drag, 2.01f, 1e-5);
  pedal->onup();  // a release without a press still adds 2
  EXPECT_NEAR(body().drag, 4.01f, 1e-5);
}

TEST_F(CarsdragTest, FourWheelDrivePedalsStartStopAndReverseThePush) {
  lg->fbyfFunc();
  pedal->ondown(1);
  EXPECT_TRUE(lg->force);
  EXPECT_EQ(lg->direction, 1);
  frames(30);
  const float forward = glm::dot(body().velocity(), lg->player->transform().forward());
  EXPECT_GT(forward, 1.0f) << "pushed forward past the crawl speed";
  pedal->ondown(-1);
  EXPECT_EQ(lg->direction, -1);
  frames(60);
  // Asks only for less forward speed than before, as the vehicle must first shed what it had.
  EXPECT_LT(glm::dot(body().velocity(), lg->player->transform().forward()), forward)
      << "the push reversed at the next frame";
  pedal->onup();
  EXPECT_FALSE(lg->force);
  for (const auto& flame : lg->player->getBehaviour<muidparticles>()->flames)
    EXPECT_FALSE(flame->isPlaying());
}

TEST_F(CarsdragTest, RaceModeActsOnTheRaceVehicleOnlyAndOtherModesOnNothing) {
  plat::GameObject& raceCar = *runtime.createObject("raceCar");
  auto& raceBody = raceCar.addBehaviour<plat::RigidBody>();
  raceBody.drag = 1.0f;
  // Stands in for the race's own lookup, so no race scene is needed.
  pedal->racePlayer = [&raceCar] { return &raceCar; };
  // Four-wheel drive is on before the mode changes; without it, force would stay false anyway and
  // the checks below would prove nothing.
  lg->fbyfFunc();
  body().drag = 0.5f;

  services.store.setInt(ProgressKeys::mode, 1);
  pedal->ondown(1);
  EXPECT_FLOAT_EQ(raceBody.drag, 0.01f);
  EXPECT_FALSE(lg->force) << "the off-road controller is left alone";
  pedal->onup();
  EXPECT_NEAR(raceBody.drag, 2.01f, 1e-5);
  EXPECT_FLOAT_EQ(body().drag, 0.5f);

  // Any mode other than 0 or 1 should leave both bodies alone, so the drags keep their values of
  // 2.01 and 0.5.
  services.store.setInt(ProgressKeys::mode, 2);
  pedal->ondown(1);
  pedal->onup();
  EXPECT_NEAR(raceBody.drag, 2.01f, 1e-5);
  EXPECT_FLOAT_EQ(body().drag, 0.5f);
  EXPECT_FALSE(lg->force);
}

}  // namespace
}  // namespace offroad_test
