// A small off-road scene for tests: ten levels each with its start points
// and route, a level controller with every panel and label it uses and two
// drivable vehicles, on the shared play-scene fixture.
#pragma once

#include <string>
#include <vector>

#include "offroad/directionarrow.h"
#include "offroad/levelsGameManager.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_builder.h"
#include "platform/vehicle/vehicle_controller.h"
#include "rewards/RewardAdWait.h"
#include "scenes/kit/vehicle_template.h"
#include "shell/ProgressKeys.h"
#include "shell/muidparticles.h"
#include "tests/support/play_scene_test.h"

namespace offroad_test {

// A vehicle as the scene's templates make it, with the route arrow.
inline plat::ObjectTemplate testVehicle(int number) {
  kit::DrivableVehicleOptions options;
  // Runs on the built vehicle, so the arrow it hands over is that vehicle's own child and not one
  // shared between vehicles.
  options.attach = [](plat::GameObject& vehicle, const plat::VehicleDefinition&) {
    vehicle.addBehaviour<directionarrow>().arrow = vehicle.child("arrow");
  };
  // at() throws for a number beyond the fallback list instead of reading past it.
  return kit::drivableVehicleTemplate(plat::fallbackVehicles().at(static_cast<std::size_t>(number)),
                                      options);
}

// Base for the off-road tests. Each openLevel() builds the whole scene anew, so one test can go
// through several levels, while the store and picturesDrawn carry over from one opening to the
// next.
class OffroadTest : public test_support::PlaySceneTest {
 protected:
  // Only registers the builder; nothing is built until a scene is opened. That leaves a derived
  // fixture time to set extra in its own constructor.
  OffroadTest() {
    runtime.registerScene(2, "levels", [this](plat::Runtime& r) { build(r); });
  }

  // Opens scene 2 on `level` with `car`, a limit of `minutes`, and runs its first frame.
  void openLevel(int level, int car = 0, float minutes = 2.0f) {
    // The store and the limit are set before openScene(), since the builder copies limitMinutes
    // into the controller and the controller picks its level from the store. Writing them
    // afterwards would leave this opening unchanged.
    services.store.setInt(ProgressKeys::levelnumber, level);
    services.store.setInt(ProgressKeys::car, car);
    limitMinutes = minutes;
    runtime.openScene(2);
    // Taken again at each opening because the builder makes a new controller; a pointer kept from
    // an earlier level must not be used.
    lg = levelsGameManager::instance.get();
    frames(1);
  }
  plat::GameObject& levelObject(int level) {
    return *levelRoots.at(static_cast<std::size_t>(level));
  }
  // Needs an open level: both lg and its player come from openLevel().
  plat::RigidBody& body() { return *lg->player->getBehaviour<plat::RigidBody>(); }
  void moveVehicleTo(plat::Vec3 positionWS) { moveTo(lg->player, positionWS); }

  levelsGameManager* lg = nullptr;
  // Names passed to the controller's drawPicture, oldest first. Nothing clears the list, so look
  // at back() for the latest one.
  std::vector<std::string> picturesDrawn;
  float limitMinutes = 2.0f;
  std::vector<plat::Ref<plat::GameObject>> levelRoots;

 private:
  // Makes the panel hidden, so a test that later finds it active knows the code under test showed
  // it.
  plat::Ref<plat::GameObject> panel(plat::Runtime& r, const std::string& name,
                                    bool withImage = false) {
    plat::Ref<plat::GameObject> object = r.createObject(name);
    if (withImage) object->addBehaviour<plat::Image>();
    object->setActive(false);
    return object;
  }
  void buildLevels(plat::Runtime& r) {
    // The builder runs again for every opening; without this, the old roots would stay in front
    // and index 0 would still mean the previous scene's level.
    levelRoots.clear();
    for (int level = 0; level < 10; ++level) {
      plat::Ref<plat::GameObject> root = r.createObject(indexed("level", level));
      // Levels stand 100 apart along x, so level 3 starts at x = 300 and no two routes overlap.
      const float x = 100.0f * static_cast<float>(level);
      // Levels 0 to 7 get "spawnpoint" and "directions", while 8 and 9 get "spawnpoint2" and
      // "dualdirections". The two names must change at the same level.
      plat::GameObject& spawn =
          *r.createObject(level <= 7 ? "spawnpoint" : "spawnpoint2", root.get());
      spawn.transform().setPosition({x, 1.0f, 0.0f});
      plat::GameObject& route =
          *r.createObject(level >= 8 ? "dualdirections" : "directions", root.get());
      // Four targets straight ahead of the start, at z = 40, 80, 120 and 160.
      for (int t = 0; t < 4; ++t)
        r.createObject(indexed("target", t), &route)
            ->transform()
            .setPosition({x, 0.0f, 40.0f * static_cast<float>(t + 1)});
      levelRoots.push_back(root);
    }
  }
  void build(plat::Runtime& r) {
    addGround(r);
    buildLevels(r);
    plat::GameObject& camera = *r.createObject("rccCam");
    camera.addBehaviour<plat::ChaseCamera>();

    auto& m = r.createObject("levelsGameManager")->addBehaviour<levelsGameManager>();
    m.rccCam = &camera;
    m.currentTime = limitMinutes;
    m.levels = levelRoots;
    // Two vehicles against ten pictures: openLevel() can take car 0 or 1 only, but a level's offer
    // may show any picture from "car0" to "car9".
    m.cars = {testVehicle(0), testVehicle(1)};
    for (int i = 0; i < 10; ++i) m.carsSprite.push_back(indexed("car", i));
    // Records the name in place of drawing, so tests can check which picture was asked for and
    // when.
    m.drawPicture = [this](const std::string& picture) { picturesDrawn.push_back(picture); };
    for (const char* name : {"gamePlayUI"}) m.gamePlayUI = panel(r, name);
    // The HUD is the one panel switched on here, as it is what the player sees while driving; a
    // finish has to hide it.
    m.gamePlayUI->setActive(true);
    m.fadePanel = panel(r, "fadePanel");
    m.fakeAdloaingpanel = panel(r, "fakeAdloaingpanel");
    m.loadingScreen = panel(r, "loadingScreen");
    m.waterPanelUP = panel(r, "waterPanelUP", true);
    m.waterPanelDOWN = panel(r, "waterPanelDOWN", true);
    m.mudPanelUP = panel(r, "mudPanelUP", true);
    m.mudPanelDOWN = panel(r, "mudPanelDOWN", true);
    m.winScreen = panel(r, "winScreen");
    m.loseScreen = panel(r, "loseScreen");
    m.levelfinishPanel = panel(r, "levelfinishPanel");
    m.resumePanel = panel(r, "resumePanel");
    m.levelfailedPanel = panel(r, "levelfailedPanel");
    m.level5Things = r.createObject("level5Things");
    m.level10Things = panel(r, "level10Things");
    m.warningText = panel(r, "warningText");
    m.treewarningText = panel(r, "treewarningText");
    m.chancepanel = panel(r, "chancepanel");
    m.carClaimImg = panel(r, "carClaimImg");
    m.claimCarImg = &r.createObject("claimCarImg")->addBehaviour<plat::Image>();
    m.timerText = &r.createObject("timerText")->addBehaviour<plat::Text>();
    m.levelRewardTXt = &r.createObject("levelRewardTXt")->addBehaviour<plat::Text>();
    // Two coin labels: the route tests read the first during play, the finish tests the second.
    for (int i = 0; i < 2; ++i)
      m.cointextlevels.push_back(&r.createObject(indexed("coins", i))->addBehaviour<plat::Text>());
    m.twoXcoinBtn = r.createObject("twoXcoinBtn");
    m.twoXcoinBtn->addBehaviour<plat::Button>();
    m.twoXcoinBtn->addBehaviour<plat::Tween>();
    m.videoImg = r.createObject("videoImg");
    m.videoImg->addBehaviour<plat::Tween>();
    m.fbyfToggel = r.createObject("fbyfToggel");
    m.fbyfToggel->addBehaviour<plat::Toggle>();
    m.fbyfImg = panel(r, "fbyfImg");
    m.tbytImg = r.createObject("tbytImg");
    m.coinSound = &r.createObject("coinSound")->addBehaviour<plat::AudioSource>();
    m.coinSound->clip = "coin";
    m.btnSound = &r.createObject("btnSound")->addBehaviour<plat::AudioSource>();
    m.btnSound->clip = "click";
    // Objects count from 0 but clips from 1, so "music0" holds the clip "music1".
    for (int i = 0; i < 3; ++i) {
      auto& music = r.createObject(indexed("music", i))->addBehaviour<plat::AudioSource>();
      music.clip = indexed("music", i + 1);
      music.loop = true;
      m.bgMusics.push_back(&music);
    }
    m.rainEffects = &r.createObject("rainEffects")->addBehaviour<plat::ParticleSystem>();
    m.snowEffects = &r.createObject("snowEffects")->addBehaviour<plat::ParticleSystem>();
    plat::Ref<plat::GameObject> wait = panel(r, "rewardadswait");
    m.rewardadswait = &wait->addBehaviour<RewardAdWait>();
    // Runs last, when the ground, levels and controller are in place, so a derived fixture can add
    // to a finished scene. Unset, it is skipped.
    if (extra) extra(r);
  }
};

}  // namespace offroad_test
