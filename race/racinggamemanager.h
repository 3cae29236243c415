// The race scene's controller. At first run it activates the stored track,
// spawns the stored vehicle at the track's start and runs the versus screen
// (the opponent picked by a shuffle of names) and the 3-2-1-go countdown,
// after which the opponent's computer driver is released and the race timer
// runs. It carries the in-race buttons (pause, resume, restart, next race,
// home, respawn, music), the win and lose sequences and the rewards offered
// on the win screen. The track triggers reach it through `instance`.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/runtime.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"

class RewardAdWait;
namespace plat {
class RigidBody;
}

class racinggamemanager : public plat::Behaviour {
 public:
  inline static plat::Ref<racinggamemanager> instance;

  bool istime = false;
  bool isfinish = false;
  bool rewardadsShow = false;
  bool freeCarbool = false;
  int activeLevel = 0;
  int coinDouble = 0;
  int carindex = 0;
  int musicIndex = 0;
  float currentTime = 0.0f;  // the race time in minutes until first run, then seconds left
  plat::Ref<plat::Text> timerText;
  plat::Ref<plat::Text> levelNum;
  plat::Ref<plat::Text> coinText;
  plat::Ref<plat::GameObject> startPoint;
  plat::Ref<plat::GameObject> enemyposition;
  plat::Ref<plat::Slider> loadingbar;
  plat::Ref<plat::GameObject> canvas;
  plat::Ref<plat::GameObject> levelfinishPanel;
  plat::Ref<plat::GameObject> levelfailedPanel;
  plat::Ref<plat::GameObject> pausePanel;
  plat::Ref<plat::GameObject> player;
  plat::Ref<plat::GameObject> AI;
  plat::Ref<plat::GameObject> twoXcoinBtn;
  plat::Ref<plat::GameObject> carClaimImg;
  plat::Ref<plat::GameObject> Videoclaimbutton;
  plat::Ref<plat::GameObject> winPanel;
  plat::Ref<plat::GameObject> losepanel;
  plat::Ref<plat::Image> winplayerCar;
  plat::Ref<plat::Text> levelrewardText;
  plat::Ref<plat::GameObject> freeClaimButton;
  bool winBool = false;
  plat::Ref<plat::GameObject> loadingScreen;
  plat::Ref<plat::GameObject> fakeAdloaingpanel;
  plat::Ref<plat::AudioSource> btnSound;
  plat::Ref<plat::AudioSource> threeSound, twoSound, oneSound, goSound;
  std::vector<plat::Ref<plat::AudioSource>> bgMusics;
  std::vector<plat::ObjectTemplate> cars;       // by vehicle number
  std::vector<plat::ObjectTemplate> enemycars;  // entries 0 to 6
  std::vector<plat::Ref<plat::GameObject>> Racinglevels;
  std::vector<plat::Ref<plat::Text>> cointextlevels;
  plat::Ref<RewardAdWait> rewardadswait;
  plat::Ref<plat::GameObject> vsScreen;
  plat::Ref<plat::GameObject> CountDownscreen;
  std::vector<std::string> playerCarSprite;  // picture names, by vehicle number
  std::vector<std::string> EnemyCarSprite;
  // Draws a picture of these lists the first time it is shown rather than while
  // the scene loads; unset where pictures need no drawing.
  std::function<void(const std::string& picture)> drawPicture;
  plat::Ref<plat::Image> playercarImg, enemyCarImg, freecarimg;
  plat::Ref<plat::Text> playertext, enemyText;
  std::vector<std::string> enemyName;
  plat::Ref<plat::GameObject> waterpanel1, waterPanel2;
  std::vector<plat::Ref<plat::GameObject>> countCam;
  plat::Ref<plat::GameObject> rccScounds;

  static constexpr int kOpponents = 7;
  static constexpr int kShuffleSteps = 30;
  // The countdown's scaled waits before the voices "three", "two", "one" and "go".
  static constexpr std::array<double, 4> kCountDownSeconds{0.3, 0.75, 0.8, 0.8};
  // The opponent picked by the versus screen, 0 to 6.
  int opponent() const { return randomNum; }
  int giftVehicle() const { return giftcarNumber; }

  // Race play.
  void pauseBtnFunc();
  void resumebackBtnfunc();
  void restartBtnFunc();
  void nextLevelFunc();
  void homeBtnFunc();
  void RacerespawnBtnFunc();
  void changebgMusic();
  void stopAllbgMusics();
  void falseAllLevels();
  void coinsUpdateFuncinlevelscene();
  void loadScene(int id);

  // Race end.
  void levelFinishPanelFunc();
  void levelfailedFunc();
  void twoXcoinfunc();
  void twoxcoincallfunc();
  void claimBtnFunc();
  void claimSuccesFunc();
  void freecarclaimBtnFunc();

  // "racinggamemanager.<operation>" for scripts and buttons.
  static void registerOperations();

 protected:
  void awake() override;
  void onDisable() override;
  void start() override;
  void update() override;

 private:
  plat::Sequence versus();
  plat::Sequence sceneload(int id);
  plat::Sequence winWait();
  plat::Sequence loseWait();
  // The double-coins or gift ad ended without its reward.
  void dropEndReward();

  void countDown();
  void spawnPlayer();
  void spawnOpponent();
  void releaseOpponent();
  void showGiftOffer();
  void addWinReward();
  void showPicture(const plat::Ref<plat::Image>& image, const std::vector<std::string>& pictures,
                   int index);
  plat::RigidBody* opponentBody() const;
  void logEvent(const char* eventWord) const;
  void playButtonSound() const;

  int randomNum = 0;
  int giftcarNumber = 0;
};
