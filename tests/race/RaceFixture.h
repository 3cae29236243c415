// A small race scene for tests: ten tracks each with its start points, a race
// controller with every panel, label, picture and sound it uses, two player
// vehicles, seven opponents and an audio device that records what is played,
// on the shared play-scene fixture.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/physics/rigid_body.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/vehicle/computer_driver.h"
#include "race/racinggamemanager.h"
#include "rewards/RewardAdWait.h"
#include "scenes/kit/vehicle_template.h"
#include "shell/ProgressKeys.h"
#include "tests/support/play_scene_test.h"

namespace race_test {

// Keeps the clip of every voice started, in order.
class RecordingAudio : public plat::AudioDevice {
 public:
  // The voice number is the list's new size, so the first is 1 and voice n played clips[n - 1].
  int startVoice(const plat::AudioSource& source) override {
    clips.push_back(source.clip);
    return static_cast<int>(clips.size());
  }
  void stopVoice(int voice) override { stopped.push_back(voice); }
  // A voice counts as playing until it is stopped: clips have no length here, so none runs out by
  // itself, and a number not yet started also reads as playing.
  bool voicePlaying(int voice) const override {
    return std::find(stopped.begin(), stopped.end(), voice) == stopped.end();
  }
  void updateVoice(int, const plat::AudioSource&) override {}
  void applyListenerVolume(float) override {}
  int count(const std::string& clip) const {
    return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
  }
  std::vector<std::string> clips;
  std::vector<int> stopped;
};

// The number indexes the fallback vehicles, and at() throws when it is out of range. The vehicle
// is computer-driven and is given two tags, AI from the build options and AI Cars from the attach
// step.
inline plat::ObjectTemplate opponentVehicle(int number) {
  kit::DrivableVehicleOptions options;
  options.build.tag = "AI";
  options.build.computerDriven = true;
  options.attach = [](plat::GameObject& vehicle, const plat::VehicleDefinition&) {
    vehicle.addTag("AI Cars");
  };
  return kit::drivableVehicleTemplate(plat::fallbackVehicles().at(static_cast<std::size_t>(number)),
                                      options);
}

class RaceTest : public test_support::PlaySceneTest {
 protected:
  // Registers the scene without opening it, which leaves a derived constructor time to set extra
  // first.
  RaceTest() {
    plat::AudioDevice::install(&audio);
    runtime.registerScene(3, "race", [this](plat::Runtime& r) { build(r); });
  }
  // The audio member dies before the inherited runtime, so the installed device is cleared first;
  // otherwise sources torn down with the scene could reach a destroyed object.
  ~RaceTest() override { plat::AudioDevice::install(nullptr); }

  // Opens scene 3 on `race` with `car` and a race time of `minutes`, and runs its first frame.
  void openRace(int race, int car = 0, float minutes = 2.0f) {
    services.store.setInt(ProgressKeys::racelevel, race);
    services.store.setInt(ProgressKeys::car, car);
    // build() copies this into the controller, so it has to be set before the scene opens.
    raceMinutes = minutes;
    runtime.openScene(3);
    // Good until the scene is opened again; the old controller goes with its scene, so rm is
    // fetched anew here.
    rm = racinggamemanager::instance.get();
    frames(1);
  }
  // Through the versus screen and the countdown until the timer runs.
  void startRace() {
    // The cap of 1800 frames turns a countdown that doesn't end into a failure instead of a hang.
    // The assertion after it leaves just this function, so the caller carries on.
    for (int i = 0; i < 60 * 30 && !rm->istime; ++i) frames(1);
    ASSERT_TRUE(rm->istime);
  }
  plat::GameObject& track(int race) { return *trackRoots.at(static_cast<std::size_t>(race)); }
  plat::RigidBody& body(const plat::Ref<plat::GameObject>& car) {
    return *car->getBehaviour<plat::RigidBody>();
  }
  RecordingAudio audio;
  racinggamemanager* rm = nullptr;
  std::vector<std::string> picturesDrawn;
  float raceMinutes = 2.0f;
  std::vector<plat::Ref<plat::GameObject>> trackRoots;

 private:
  plat::Ref<plat::GameObject> hidden(plat::Runtime& r, const std::string& name) {
    plat::Ref<plat::GameObject> object = r.createObject(name);
    object->setActive(false);
    return object;
  }
  plat::Ref<plat::AudioSource> sound(plat::Runtime& r, const std::string& name,
                                     const std::string& clip) {
    auto& source = r.createObject(name)->addBehaviour<plat::AudioSource>();
    source.clip = clip;
    return &source;
  }
  template <class T>
  plat::Ref<T> part(plat::Runtime& r, const std::string& name) {
    return &r.createObject(name)->addBehaviour<T>();
  }
  void buildTracks(plat::Runtime& r, racinggamemanager& m) {
    // The scene may be built several times in one test; without clearing, track(race) would still
    // return roots from the first build.
    trackRoots.clear();
    for (int race = 0; race < 10; ++race) {
      plat::Ref<plat::GameObject> root = r.createObject(indexed("track", race));
      // Tracks stand side by side 100 units apart: race 4 has its player start at (400, 1, 0) and
      // its opponent start at (405, 1, 0).
      const float x = 100.0f * static_cast<float>(race);
      r.createObject("spawnpoint", root.get())->transform().setPosition({x, 1.0f, 0.0f});
      r.createObject("enemyPosition", root.get())->transform().setPosition({x + 5.0f, 1.0f, 0.0f});
      trackRoots.push_back(root);
      m.countCam.push_back(hidden(r, indexed("countCam", race)));
    }
    m.Racinglevels = trackRoots;
  }
  void build(plat::Runtime& r) {
    addGround(r);
    auto& m = r.createObject("racinggamemanager")->addBehaviour<racinggamemanager>();
    buildTracks(r, m);
    // Minutes go in here, whereas tests that write currentTime during a race use seconds.
    m.currentTime = raceMinutes;
    // Car numbers 0 and 1 have a vehicle to drive; gift numbers such as 9 or 15 have just a
    // picture, which playerCarSprite below covers with entries 0 to 15.
    m.cars = {kit::drivableVehicleTemplate(plat::fallbackVehicles().at(0)),
              kit::drivableVehicleTemplate(plat::fallbackVehicles().at(1))};
    for (int i = 0; i < racinggamemanager::kOpponents; ++i) {
      // Opponents come from fallback vehicles 8 upward, so that list must reach index 8 +
      // kOpponents - 1.
      m.enemycars.push_back(opponentVehicle(8 + i));
      m.EnemyCarSprite.push_back(indexed("enemy", i));
      m.enemyName.push_back(indexed("Rival", i));
    }
    for (int i = 0; i < 16; ++i) m.playerCarSprite.push_back(indexed("vehicle-", i));
    m.drawPicture = [this](const std::string& picture) { picturesDrawn.push_back(picture); };
    m.canvas = r.createObject("canvas");
    const std::pair<plat::Ref<plat::GameObject>*, const char*> panels[] = {
        {&m.levelfinishPanel, "levelfinishPanel"},
        {&m.levelfailedPanel, "levelfailedPanel"},
        {&m.pausePanel, "pausePanel"},
        {&m.carClaimImg, "carClaimImg"},
        {&m.Videoclaimbutton, "Videoclaimbutton"},
        {&m.winPanel, "winPanel"},
        {&m.losepanel, "losepanel"},
        {&m.loadingScreen, "loadingScreen"},
        {&m.fakeAdloaingpanel, "fakeAdloaingpanel"},
        {&m.CountDownscreen, "CountDownscreen"},
        {&m.waterpanel1, "waterpanel1"},
        {&m.waterPanel2, "waterPanel2"}};
    // The table holds addresses of the controller's fields, so this assignment fills them in
    // place; all of these panels begin inactive.
    for (const auto& [field, name] : panels) *field = hidden(r, name);
    m.waterpanel1->addBehaviour<plat::Image>();
    m.waterPanel2->addBehaviour<plat::Image>();
    m.vsScreen = r.createObject("vsScreen");
    m.twoXcoinBtn = r.createObject("twoXcoinBtn");
    // The double-coin test looks up both the button and the tween on this object, so both must
    // exist.
    m.twoXcoinBtn->addBehaviour<plat::Button>();
    m.twoXcoinBtn->addBehaviour<plat::Tween>();
    m.winplayerCar = part<plat::Image>(r, "winplayerCar");
    m.playercarImg = part<plat::Image>(r, "playercarImg");
    m.enemyCarImg = part<plat::Image>(r, "enemyCarImg");
    m.freecarimg = part<plat::Image>(r, "freecarimg");
    m.timerText = part<plat::Text>(r, "timerText");
    m.levelrewardText = part<plat::Text>(r, "levelrewardText");
    m.playertext = part<plat::Text>(r, "playertext");
    m.enemyText = part<plat::Text>(r, "enemyText");
    for (int i = 0; i < 2; ++i)
      m.cointextlevels.push_back(part<plat::Text>(r, indexed("coins", i)));
    m.btnSound = sound(r, "btnSound", "click");
    m.threeSound = sound(r, "threeSound", "count3");
    m.twoSound = sound(r, "twoSound", "count2");
    m.oneSound = sound(r, "oneSound", "count1");
    m.goSound = sound(r, "goSound", "go");
    // Clip numbers run one ahead of the object names: bgMusics 0 plays music 1.
    for (int i = 0; i < 3; ++i)
      m.bgMusics.push_back(sound(r, indexed("bgMusics", i), indexed("music", i + 1)));
    m.rewardadswait = &hidden(r, "rewardadswait")->addBehaviour<RewardAdWait>();
    // Comes last, so the hook sees a controller with its fields filled in; it is skipped when a
    // test class sets none.
    if (extra) extra(r);
  }
};

}  // namespace race_test
