/*
 * Tests three small behaviours, each in a scene built for the test: turning about an object's own
 * z axis, switching objects on at awakening, and logging a collision partner. A test passes a
 * builder to open(), keeps references to the objects created there, then steps frames or triggers
 * the event and looks at the result.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/runtime.h"
#include "shell/ActivateOnAwake.h"
#include "shell/RotateAlongZ.h"
#include "shell/collisioncheck.h"

namespace {

class SmallBehavioursTest : public ::testing::Test {
 protected:
  SmallBehavioursTest() { plat::Log::setEchoLevel(plat::LogLevel::warning); }

  // Runs the builder before returning, so the tests' builders can fill locals captured by
  // reference and the objects are ready right after.
  void open(plat::SceneBuilder builder) {
    runtime.registerScene(0, "small", std::move(builder));
    runtime.openScene(0);
  }

  plat::Runtime runtime;
};

// Angle in radians of the rotation that leads from a to b, near 0 when they agree. Normalising
// removes rounding drift before glm::angle reads the components.
float angleBetween(plat::Quat a, plat::Quat b) {
  return glm::angle(glm::normalize(glm::inverse(a) * b));
}

TEST_F(SmallBehavioursTest, RotateAlongZTurnsAboutOwnZInScaledTime) {
  struct Case {
    std::optional<float> speed;
    float expectedDegreesPerSecond;
  };
  // An empty speed leaves the behaviour's own default in place, expected to be 1 degree per
  // second.
  const Case cases[] = {{std::nullopt, 1.0f}, {-1.0f, -1.0f}, {90.0f, 90.0f}};
  // Tilted so that a turn about world z would differ from one about the object's own z.
  const plat::Quat tilted = plat::eulerDegrees(0.0f, 90.0f, 0.0f);
  std::vector<plat::Ref<plat::GameObject>> spinners;
  open([&](plat::Runtime& r) {
    for (const Case& c : cases) {
      spinners.push_back(r.createObject("spinner"));
      spinners.back()->transform().setRotation(tilted);
      auto& rotate = spinners.back()->addBehaviour<RotateAlongZ>();
      if (c.speed) rotate.speed = *c.speed;
    }
  });
  // Four frames of 0.25 s make one second, so the angle turned equals the speed in degrees.
  for (int i = 0; i < 4; ++i) runtime.frame(0.25);

  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const float degrees = cases[i].expectedDegreesPerSecond;
    // Multiplying on the right applies the turn in the object's own frame.
    const plat::Quat expected = tilted * glm::angleAxis(glm::radians(degrees), plat::kForward);
    EXPECT_LT(angleBetween(spinners[i]->transform().rotation(), expected), 1e-4f)
        << "speed " << degrees;
  }
}

TEST_F(SmallBehavioursTest, RotateAlongZStandsStillWhileTimeIsFrozen) {
  plat::Ref<plat::GameObject> spinner;
  open([&](plat::Runtime& r) {
    spinner = r.createObject("spinner");
    spinner->addBehaviour<RotateAlongZ>().speed = 30.0f;
  });
  runtime.setTimeScale(0.0);
  for (int i = 0; i < 10; ++i) runtime.frame(0.25);
  EXPECT_LT(angleBetween(spinner->transform().rotation(), plat::identityRotation()), 1e-6f);
}

TEST_F(SmallBehavioursTest, ActivateOnAwakeSwitchesOnItsObjectsWhenItsObjectFirstBecomesActive) {
  plat::Ref<plat::GameObject> holder, first, second;
  open([&](plat::Runtime& r) {
    first = r.createObject("first");
    second = r.createObject("second");
    first->setActive(false);
    second->setActive(false);
    holder = r.createObject("holder");
    holder->setActive(false);
    auto& activate = holder->addBehaviour<ActivateOnAwake>();
    // The holder is still inactive, so the list is filled before its awakening uses it.
    activate.Enviro = {first, second};
  });
  runtime.frame(0.25);
  EXPECT_FALSE(first->activeSelf());

  holder->setActive(true);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_TRUE(second->activeSelf());
}

TEST_F(SmallBehavioursTest, CollisioncheckLogsTheOtherObjectsName) {
  plat::Ref<plat::GameObject> wall, truck;
  open([&](plat::Runtime& r) {
    wall = r.createObject("wall");
    wall->addBehaviour<collisioncheck>();
    truck = r.createObject("monster truck");
  });
  // Lines logged before this point, for instance while the scene opened, stay out of the count.
  const std::size_t mark = plat::Log::count();
  wall->sendCollisionEnter(*truck);

  const auto lines = plat::Log::linesSince(mark);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, plat::LogLevel::info);
  EXPECT_EQ(lines[0].text, "monster truck");
}

}  // namespace
