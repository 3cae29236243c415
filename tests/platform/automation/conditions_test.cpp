// Every condition on one small scene: each holds in one line of the table and
// fails in another, and `until`/`not` treat a misused line and a missing
// object as failures, never as "does not hold".
#include <gtest/gtest.h>

#include <sstream>

#include "platform/audio/audio_source.h"
#include "platform/automation/scenario_runner.h"
#include "platform/core/app_services.h"
#include "platform/core/field_refs.h"
#include "platform/core/fields.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/texture.h"
#include "platform/store/memory_store.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace {

// The scene's one game object with script-visible members. Its plain fields cover the value kinds
// that `expect field` compares (whole number, float, bool, string), and its methods are what
// `call` lines run. Scripts reach the members through the names given in registerNames, not
// through the C++ declarations, so a member added here stays unknown to them until it is
// registered there.
class Workshop : public plat::Behaviour {
 public:
  int count = 0;
  float speedKmh = 12.5f;
  bool ready = true;
  std::string title = "workshop";
  // Null until the last line of buildWorkshop. honk and hush dereference it unchecked, so neither
  // may run before the scene is built.
  plat::AudioSource* horn = nullptr;
  plat::Ref<plat::GameObject> spare;
  // Scripts name an entry by field name plus zero-based index: `bays0` is bayA, `bays1` is bayB,
  // and `bays2` runs past the end and is reported as a missing object.
  std::vector<plat::Ref<plat::GameObject>> bays;
  // One picture is held by name and the other as a loaded texture, and both are registered as
  // pictures. `expect picture fuelImage == "badge"` therefore holds because badge contains "star",
  // and `"floor"` stands for "grass" in the same way.
  std::string badge = "star";
  std::shared_ptr<plat::Texture> floor = plat::Textures::find("grass");

  void honk() { horn->play(); }
  void visit() { plat::App::openLink("https://example.com/store/page"); }
  void say(const std::string& text) { plat::Log::info(text); }
  // Mutes without stopping the source. The table expects `playing horn true` to fail afterwards,
  // so a source at zero volume has to count as not playing.
  void hush() { horn->volume = 0.0f; }
  // A const method registered beside the data members, so that `expect field Workshop.busy` also
  // covers a value that is computed on reading. With count at 0 it gives false.
  bool busy() const { return count > 0; }

  // Runs from SetUp before the scene opens, and again for the next test of the fixture, so
  // registering a name a second time must do no harm.
  static void registerNames() {
    plat::Operations::add<Workshop>("honk", &Workshop::honk);
    plat::Operations::add<Workshop>("visit", &Workshop::visit);
    plat::Operations::add<Workshop>("say", &Workshop::say);
    plat::Operations::add<Workshop>("hush", &Workshop::hush);
    plat::FieldRefs::addObjects<Workshop>("spare", &Workshop::spare, "bays", &Workshop::bays);
    plat::FieldRefs::addPictures<Workshop>("badge", &Workshop::badge, "floor", &Workshop::floor);
    plat::Fields::add<Workshop>("count", &Workshop::count);
    plat::Fields::add<Workshop>("speedKmh", &Workshop::speedKmh);
    plat::Fields::add<Workshop>("ready", &Workshop::ready);
    plat::Fields::add<Workshop>("title", &Workshop::title);
    plat::Fields::add<Workshop>("busy", &Workshop::busy);
  }
};

// Creates the object under its parent first and then sets the position, which is therefore in
// world space whatever the parent's pose is. The returned reference stays usable after the local
// handle is gone because the runtime keeps the object, and buildWorkshop relies on that.
plat::GameObject& at(plat::Runtime& rt, const char* name, plat::Vec3 positionWS,
                     plat::GameObject* parent = nullptr) {
  auto o = rt.createObject(name, parent);
  o->transform().setPosition(positionWS);
  return *o;
}

// Builds the scene that every line of the table is checked against. The numbers and names set here
// reappear in the expected messages, so a change to one of them has to be made in the table as
// well.
void buildWorkshop(plat::Runtime& rt) {
  auto& root = at(rt, "workshop", {});
  auto& shop = root.addBehaviour<Workshop>();
  // `^Level [0-9]+ of` leaves " 30" over, so `matches` has to search rather than demand the whole
  // text. `^of` fails although "of" occurs further on, which shows that the anchor still counts.
  at(rt, "title", {}, &root).addBehaviour<plat::Text>().text = "Level 12 of 30";

  auto& add = at(rt, "addButton", {}, &root).addBehaviour<plat::Button>();
  add.bind(shop, "honk", &Workshop::honk);
  // Bound like addButton but not interactable: `pressable Workshop.visit` must come out false,
  // even though a button with that binding exists.
  auto& locked = at(rt, "lockedButton", {}, &root).addBehaviour<plat::Button>();
  locked.bind(shop, "visit", &Workshop::visit);
  locked.setInteractable(false);
  auto& toggle = at(rt, "soundToggle", {}, &root).addBehaviour<plat::Toggle>();
  // The callback does nothing. What counts is the name given with it, which lets `pressable
  // Workshop.sound` find the toggle.
  toggle.onValueChanged.add(
      shop, [](bool) {}, "Workshop.sound");

  at(rt, "volumeSlider", {}, &root).addBehaviour<plat::Slider>().setValue(0.25f);
  // One image serves three conditions: fill for `value`, colour alpha for `alpha`, and the picture
  // name. 0.4f is not exactly the decimal 0.4, so `alpha fuelImage == 0.4` can hold only if the
  // comparison allows for float rounding.
  auto& image = at(rt, "fuelImage", {}, &root).addBehaviour<plat::Image>();
  image.setFillAmount(0.5f);
  image.color.a = 0.4f;
  image.picture = "star";
  // Has no Image, so `expect picture ground` must read the picture from the renderer's material.
  at(rt, "ground", {}, &root).addBehaviour<plat::MeshRenderer>().material =
      plat::Material::make({}, plat::Textures::find("grass"));

  auto& crate = at(rt, "crate", {0.0f, 50.0f, 0.0f});
  // Kinematic keeps gravity from moving the crate in the table lines that run a frame, so its
  // speed stays 0 for the `speed` lines.
  auto& body = crate.addBehaviour<plat::RigidBody>(plat::RigidBodySettings{.kinematic = true});
  body.drag = 0.5f;

  // No object is called "spare". `near spare crate 0.01` holds because the field name leads to the
  // crate itself, at distance 0.
  shop.spare = &crate;
  at(rt, "badgeImage", {}, &root).addBehaviour<plat::Image>().picture = "star";
  for (const char* name : {"bayA", "bayB"}) shop.bays.push_back(&at(rt, name, {}, &root));

  // No object is called "player" either, so script lines using that word must find the car through
  // its tag, as in `player/arrow`.
  auto& car = at(rt, "car", {0.0f, 0.0f, 0.0f});
  car.setTag("Player");
  // Facing +X, a quarter turn to the right of +Z.
  car.transform().setRotation(glm::angleAxis(glm::radians(90.0f), plat::kUp));
  at(rt, "arrow", {}, &car);
  // The effect sits on a child, so `emitting car true` holds only if the condition looks below the
  // named object. The dust effect is never started and supplies the opposite case.
  auto& exhaust = at(rt, "exhaust", {}, &car).addBehaviour<plat::ParticleSystem>();
  exhaust.play();
  at(rt, "dust", {}, &root).addBehaviour<plat::ParticleSystem>();
  // The tween is not yet running before the first frame and is running after it. Ten seconds is
  // far more than the few frames the table runs, so it cannot finish in between.
  auto& flag = at(rt, "flag", {});
  flag.addBehaviour<plat::Tween>().animation.durationSeconds = 10.0;
  // Lying on its side.
  crate.transform().setRotation(glm::angleAxis(glm::radians(90.0f), plat::kForward));
  // 3 along X and 4 along Z from the car give a distance of 5, hence the limits 5.01 and 4.9. It
  // is never rotated, so its heading is 0, and `== 359.5 within 1` holds only if the difference
  // wraps round the circle to 0.5.
  at(rt, "spawnpoint", {3.0f, 0.0f, 4.0f});
  // A child of the workshop, which lets `expect playing workshop true` find it from the parent.
  auto& horn = at(rt, "horn", {}, &root).addBehaviour<plat::AudioSource>();
  horn.clip = "click";
  shop.horn = &horn;
}

class ConditionTest : public ::testing::Test {
 protected:
  plat::Runtime rt;
  // Declared after the runtime it is built on, so it is constructed later and destroyed earlier.
  // Keep that order.
  plat::PhysicsWorld physics{rt};
  plat::MemoryStore store;

  void SetUp() override {
    plat::Log::setEchoLevel(plat::LogLevel::error);
    // The log and the listener volume are reached through static calls and can carry over from an
    // earlier test. Both are set to a known state here.
    plat::Log::clear();
    Workshop::registerNames();
    rt.registerScene(0, "workshop", buildWorkshop);
    rt.openScene(0);
    plat::AudioListener::setVolume(1.0f);
  }
  void TearDown() override { plat::Log::setEchoLevel(plat::LogLevel::info); }

  // Makes a new runner for each call, while runtime and store belong to the fixture. What one
  // script does to the scene is therefore still there for the next.
  plat::automation::ScriptResult run(const std::string& text) {
    plat::automation::ScenarioRunner runner(rt, store);
    std::istringstream in(text);
    return runner.run(in);
  }
};

struct Case {
  const char* line;
  const char* found;  // nullptr: the line holds; else part of what it reports
};

TEST_F(ConditionTest, EachConditionHoldsOrSaysWhatItFound) {
  // The lines share one scene, so their order matters. `playing horn false` must come before the
  // first honk, the hush line after the other horn lines because the volume stays 0, and `tweening
  // flag false` before the first `frames 1`.
  const Case cases[] = {
      {R"(expect text title matches "^Level [0-9]+ of")", nullptr},
      {R"(expect text title matches "^of")", "text is \"Level 12 of 30\""},
      {R"(expect text title matches "(")", "not a regular expression"},
      {"expect pressable Workshop.honk true", nullptr},
      {"expect pressable Workshop.honk addButton true", nullptr},
      {"expect pressable Workshop.honk title true", "no active, interactable"},
      {"expect pressable Workshop.visit false", nullptr},
      {"expect pressable Workshop.visit true", "no active, interactable"},
      {"expect pressable Workshop.sound true", nullptr},
      {"expect pressable Workshop.honk false", "an active, interactable button"},
      {"expect field Workshop.count == 0", nullptr},
      {"expect field Workshop.count == 1", "Workshop.count is 0"},
      {"expect field Workshop.speedKmh == 12.5", nullptr},
      {"expect field Workshop.ready == true", nullptr},
      {"expect field Workshop.ready == false", "Workshop.ready is true"},
      {"expect field Workshop.busy == false", nullptr},
      {R"(expect field Workshop.title == "workshop")", nullptr},
      {R"(expect field Workshop.title == "garage")", "is \"workshop\""},
      {"expect field Workshop.title == 0", "is \"workshop\""},
      {"expect field Workshop.wheels == 4", "no field named Workshop.wheels"},
      {"expect value volumeSlider == 0.25", nullptr},
      {"expect value volumeSlider == 0.3", "value is 0.25"},
      {"expect value fuelImage == 0.5", nullptr},
      {"expect value soundToggle == 0", nullptr},
      {"expect value soundToggle == 1", "value is 0"},
      {"expect value title == 1", "no slider, toggle or image on \"title\""},
      {"expect alpha fuelImage == 0.4", nullptr},
      {"expect alpha fuelImage == 1", "alpha is 0.4"},
      {R"(expect picture fuelImage == "star")", nullptr},
      {R"(expect picture fuelImage == "moon")", "picture is \"star\""},
      {R"(expect picture ground == "grass")", nullptr},
      {R"(expect picture ground == "mud")", "picture is \"grass\""},
      {"expect body crate drag == 0.5", nullptr},
      {"expect body crate drag > 1", "drag is 0.5"},
      {"expect body crate kinematic true", nullptr},
      {"expect body crate kinematic false", "the body is kinematic"},
      {"expect body crate speed < 0.1", nullptr},
      {"expect body crate speed > 1", "speed is 0 m/s"},
      {"expect body crate speed >= 1", "usage: body"},
      {"expect body car speed < 1", "no rigid body on \"car\""},
      {"expect near player spawnpoint 5.01", nullptr},
      {"expect near car spawnpoint 4.9", "they are 5 m apart"},
      {"expect near player nowhere 1", "no object named \"nowhere\""},
      {"expect volume 1", nullptr},
      {"expect volume 0.5", "listener volume is 1"},
      {"expect not near player spawnpoint 3", nullptr},
      {"expect not near player spawnpoint 6", "it holds"},
      {"expect not near player nowhere 3", "no object named \"nowhere\""},
      {"expect not value volumeSlider", "usage: value"},
      {R"(expect not log "x")", "not cannot take \"log\""},
      {"expect value volumeSlider < 0.3", nullptr},
      {"expect value volumeSlider > 0.3", "value is 0.25"},
      {"expect alpha fuelImage > 0.3", nullptr},
      {"expect alpha fuelImage < 0.3", "alpha is 0.4"},
      {"expect alpha fuelImage >= 0.3", "usage: alpha"},
      {R"(expect picture fuelImage == "badge")", nullptr},
      {R"(expect picture ground == "floor")", nullptr},
      {R"(expect picture ground == "badge")", "picture is \"grass\""},
      {"expect same-picture fuelImage badgeImage", nullptr},
      {"expect same-picture fuelImage ground", "pictures are \"star\" and \"grass\""},
      {"expect same-picture fuelImage crate", "no image or material on \"crate\""},
      {"expect heading car == 90 within 1", nullptr},
      {"expect heading car == 270 within 1", "heading is 90 degrees"},
      {"expect heading spawnpoint == 359.5 within 1", nullptr},
      {"expect heading car == 90", "usage: heading"},
      {"expect upright car true", nullptr},
      {"expect upright crate true", "\"crate\" is not upright"},
      {"expect upright crate false", nullptr},
      {"expect emitting car true", nullptr},
      {"expect emitting dust true", "\"dust\" is not emitting"},
      {"expect emitting crate false", "no particle effect on \"crate\""},
      {"expect playing horn false", nullptr},
      {"call Workshop.honk\nexpect playing workshop true", nullptr},
      {"call Workshop.honk\nexpect playing horn false", "\"horn\" is playing"},
      {"call Workshop.honk\ncall Workshop.hush\nexpect playing horn true", "is not playing"},
      {"expect interactable addButton true", nullptr},
      {"expect interactable lockedButton true", "\"lockedButton\" is not interactable"},
      {"expect interactable title true", "no button or toggle on \"title\""},
      {"expect tweening flag false", nullptr},
      {"frames 1\nexpect tweening flag true", nullptr},
      {"frames 1\nexpect tweening flag false", "\"flag\" is tweening"},
      {"expect near spare crate 0.01", nullptr},
      {"expect active bays1 true", nullptr},
      {"expect active workshop/bays0 true", nullptr},
      {"expect active bays2 true", "no object named \"bays2\""},
      {"expect active player/arrow true", nullptr},
      {"expect active car/exhaust true", nullptr},
      {"expect active workshop/arrow true", "no object named \"workshop/arrow\""},
      {R"(expect store nobody == "")", nullptr},
      {"expect store nobody == 0", nullptr},
      {R"(expect store nobody == "x")", "nobody is \"\" (absent)"},
  };
  // A failing line must also fail for the right reason: `found` is compared as a substring, so a
  // usage error cannot pass for a condition that did not hold.
  for (const Case& c : cases) {
    const auto result = run(c.line);
    EXPECT_EQ(result.ok, c.found == nullptr) << c.line << " -> " << result.found;
    if (c.found) {
      EXPECT_NE(result.found.find(c.found), std::string::npos) << c.line << " -> " << result.found;
    }
  }
}

// "about" is no comparison, so waiting could never make the line true. If it were retried like an
// unmet condition, ten seconds of frames would pass; the unchanged frame count shows that none
// ran.
TEST_F(ConditionTest, UntilStopsAtOnceOnAMisusedLine) {
  const auto before = rt.time().frameCount;
  const auto result = run("until body crate speed about 3 within 10");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(rt.time().frameCount, before);
}

// One script, because the marks must carry from line to line. `logline "engine"` matches the
// second message, so "engine started" then lies behind the mark and `no-logline` holds. The
// matched link is used up in the same way before `no-link "store"`. One honk satisfies one
// `played` line, so the second must fail.
TEST_F(ConditionTest, MarkedConditionsCheckAnOrderFromTheirOwnMarks) {
  const auto result = run(R"(
    expect no-link "example.com"
    call Workshop.say "engine started"
    call Workshop.visit
    call Workshop.say "engine"
    expect log "engine"
    expect logline "engine"
    expect no-logline "engine started"
    expect link "example.com/store"
    expect no-link "store"
    call Workshop.honk
    expect played horn
    expect played horn
  )");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.lineNumber, 13) << result.found;
  EXPECT_NE(result.found.find("started since the last match"), std::string::npos) << result.found;

  // These run in new scripts after the one above. The link opened there no longer satisfies
  // `expect link`, and "engine star" must not match as the beginning of "engine started". In the
  // last two, the line before produces exactly what must not be found.
  const Case failures[] = {
      {R"(expect logline "engine star")", "no log line reading exactly \"engine star\""},
      {R"(expect link "example.com")", "no link containing"},
      {"expect played title", "no audio source on \"title\""},
      {"call Workshop.visit\nexpect no-link \"example\"", "found link \"https://example.com"},
      {"call Workshop.say \"idle\"\nexpect no-logline \"idle\"", "found log line \"idle\""},
  };
  for (const Case& c : failures) {
    const auto r = run(c.line);
    EXPECT_FALSE(r.ok) << c.line;
    EXPECT_NE(r.found.find(c.found), std::string::npos) << c.line << " -> " << r.found;
  }
}

}  // namespace
