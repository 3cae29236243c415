// The off-road level scene's controller. At first run it builds the level
// the menu chose (level, vehicle, start point, route, weather, camera); every
// frame it counts down, writes the timer label and, in four-wheel drive,
// pushes the vehicle. It carries the in-play buttons (pause, resume, restart,
// next level, home, music, drive mode) and the level's two endings with their
// rewards. Every trigger and button of the scene reaches it through `instance`.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/runtime.h"
#include "platform/render/particle_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"

class RewardAdWait;
namespace plat {
class RigidBody;
class VehicleController;
}  // namespace plat

class levelsGameManager : public plat::Behaviour {
 public:
  inline static plat::Ref<levelsGameManager> instance;

  plat::Ref<plat::GameObject> rccCam;
  int newtonForce = 0;
  int direction = 1;
  plat::Ref<plat::GameObject> gamePlayUI;
  bool istime = true;
  bool isfinish = false;
  bool rewardadsShow = false;
  bool freeCarbool = false;
  int activeLevel = 0;
  int coinDouble = 0;
  int carindex = 0;
  int musicIndex = 0;
  float currentTime = 0.0f;  // the level's limit in minutes until first run, then seconds left
  plat::Ref<plat::Text> timerText;
  plat::Ref<plat::Text> levelNum;
  plat::Ref<plat::Text> coinText;
  plat::Ref<plat::GameObject> startPoint1;
  plat::Ref<plat::GameObject> startPoint2;
  plat::Ref<plat::Slider> loadingbar;
  plat::Ref<plat::GameObject> fadePanel;
  plat::Ref<plat::GameObject> fakeAdloaingpanel;
  plat::Ref<plat::GameObject> loadingScreen;
  plat::Ref<plat::GameObject> waterPanelUP, waterPanelDOWN;
  plat::Ref<plat::GameObject> mudPanelUP, mudPanelDOWN;
  plat::Ref<plat::GameObject> winScreen;
  plat::Ref<plat::GameObject> loseScreen;
  plat::Ref<plat::GameObject> levelfinishPanel;
  plat::Ref<plat::GameObject> resumePanel;
  plat::Ref<plat::GameObject> levelfailedPanel;
  plat::Ref<plat::GameObject> level5Things;
  plat::Ref<plat::GameObject> level10Things;
  plat::Ref<plat::GameObject> warningText;
  plat::Ref<plat::GameObject> treewarningText;
  plat::Ref<plat::GameObject> player;
  plat::Ref<plat::GameObject> chancepanel;
  plat::Ref<plat::GameObject> twoXcoinBtn;
  plat::Ref<plat::GameObject> videoImg;
  plat::Ref<plat::GameObject> carClaimImg;
  plat::Ref<plat::GameObject> freeclaimfutton;
  plat::Ref<plat::AudioSource> coinSound;
  plat::Ref<plat::AudioSource> btnSound;
  std::vector<plat::Ref<plat::AudioSource>> bgMusics;
  std::vector<plat::ObjectTemplate> cars;
  std::vector<plat::Ref<plat::GameObject>> levels;
  std::vector<plat::Ref<plat::Text>> cointextlevels;
  plat::Ref<RewardAdWait> rewardadswait;
  plat::Ref<plat::ParticleSystem> rainEffects;
  plat::Ref<plat::ParticleSystem> snowEffects;
  plat::Ref<plat::GameObject> rccScounds;
  plat::Ref<plat::Text> levelRewardTXt;
  bool force = false;
  std::vector<std::string> carsSprite;  // picture names, by vehicle number
  // Draws one of them the first time it is shown rather than while the scene
  // loads; unset where pictures need no drawing.
  std::function<void(const std::string& picture)> drawPicture;
  plat::Ref<plat::Image> playerActivecarImg;
  plat::Ref<plat::Image> claimCarImg;
  plat::Ref<plat::GameObject> fbyfToggel;
  plat::Ref<plat::GameObject> fbyfImg;
  plat::Ref<plat::GameObject> tbytImg;
  bool fbyfBool = false;
  plat::Ref<plat::GameObject> directionsObject;
  std::vector<plat::Ref<plat::GameObject>> directionobjectslist;
  int directionCount = 0;

  float playerMaxSpeed() const { return playerSpeed; }

  // Level play.
  void respawnFunc();
  void falseAllLevels();
  void resumeBtnFunc();
  void resumebackBtnfunc();
  void restartBtnFunc();
  void nextLevelFunc();
  void homeBtnFunc();
  void stopAllbgMusics();
  void changebgMusic();
  void coinsUpdateFuncinlevelscene();
  void AddForceBtnFunc(bool f);
  void loadScene(int id);
  void fyfBtnFunc();
  void fbyfFunc();
  void tbytFunc();
  void fadePanelFunc();

  // Level end.
  void levelfailedFunc();
  void twoXcoinfunc();
  void twoxcoincallfunc();
  void freecarclaimBtnFunc();
  void claimBtnFunc();
  void claimSuccesFunc();

  // "levelsGameManager.<operation>" for scripts and buttons.
  static void registerOperations();

 protected:
  void awake() override;
  void onDisable() override;
  void start() override;
  void update() override;

 private:
  static constexpr int lastLevel = 9;

  static void registerFields();
  plat::Sequence sceneload(int id);
  plat::Sequence fadewait();
  plat::Sequence loseWait();
  // The double-coins or vehicle ad ended without its reward.
  void dropEndReward();

  void countDown();
  void writeTimerLabel();
  void pushVehicle();
  void chooseForce();
  void spawnPlayer();
  void pickRoute();
  void pickWeather();
  void placeCamera();
  plat::GameObject* respawnPoint() const;
  plat::RigidBody* playerBody() const;
  plat::VehicleController* playerController() const;
  void logEvent(const char* eventWord) const;
  void playButtonSound() const;

  float playerSpeed = 0.0f;
  std::vector<plat::Ref<plat::ParticleSystem>> playerFlames;
};
