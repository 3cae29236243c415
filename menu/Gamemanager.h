// The main menu controller: the first-run name and avatar screen, the coin
// labels, the mode and level-selection panels with their ad locks, the rate-us
// dialog, links, quitting, the app-open ad once per run, and loading the play
// scene behind the loading screen.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "rewards/RewardAdWait.h"

class Gamemanager : public plat::Behaviour {
 public:
  using ObjectList = std::vector<plat::Ref<plat::GameObject>>;

  // The controller of the loaded menu; reads as none once its scene is gone.
  inline static plat::Ref<Gamemanager> instance;

  // Scene data, then runtime state, in the game's order.
  plat::Ref<plat::GameObject> maincam;
  plat::Ref<plat::GameObject> nameScreen;
  plat::Ref<plat::GameObject> garageOrbitcam;
  plat::Ref<plat::GameObject> firstPanel;
  plat::Ref<plat::GameObject> modeSelection;
  plat::Ref<plat::GameObject> garagePanel;
  plat::Ref<plat::GameObject> offroadLevelselectionPanel, racingLevelselectionPanel;
  plat::Ref<plat::GameObject> buyCoinImgPanel;
  plat::Ref<plat::GameObject> buyCoinImg;  // carries the notice's tween
  plat::Ref<plat::GameObject> selectBtn, buyBtn;
  plat::Ref<plat::GameObject> comingsoonpanel;
  plat::Ref<plat::GameObject> rateusPanel;
  plat::Ref<plat::GameObject> loadingScreen;
  plat::Ref<plat::Slider> loadingbar;
  int levelnum = 0;
  int starbtn = 0;
  ObjectList unlocklevelsBtn, racingunlocklevelsBtn, adbtn, racingAdBtn;
  ObjectList stars;
  std::vector<int> levelunlocklist, racinglevelUnlockList, adunlocklist, racingadunlocklist;
  std::vector<plat::Ref<plat::Text>> coinstext;
  std::string levelplayedImg;
  plat::Ref<plat::AudioSource> btnSound;
  plat::Ref<RewardAdWait> rewardAdswaitobj;
  bool levelbtnadbool = false, racinglevelbtnadbool = false, magicbool = false, playbtnbool = false;
  plat::Ref<plat::GameObject> leveladbtnobject;
  std::string starsImg, blackstarIMg;
  int leveladnum = 0;
  plat::Ref<plat::InputField> playerNametxt;
  plat::Ref<plat::Text> mainPlayerNametxt;
  plat::Ref<plat::Image> playerAvatarImg;
  std::vector<std::string> playerAvatarList;
  ObjectList avatarBtns;
  plat::Ref<plat::GameObject> zeruCutScene, skipBtn;
  // The game's store page, opened by a rating of four or five stars (a setting).
  std::string storePageLink;

  // Name screen.
  void nameScreenStartBtnFunc();
  void playerAvatarImgfunc(const std::string& button);
  // First panel and modes.
  void playButtonClick();
  void offroadModeBtnFunc();
  void racingModeBtnFunc();
  // Coins.
  void coinsUpdateFunc();
  void buycoinpanelFunc();
  // Rate-us dialog and links.
  void ratusbtnFunc();
  void rateusStarBtn(const std::string& button);
  void ratBtn();
  void privacyPolicyButton(const std::string& strLink);
  void quitFunc();
  void loadScene(int id);
  plat::Sequence sceneload(int id);

  // Level selection.
  void updatelevelunlocklistfunc();
  void levelunlockfunc();
  void updateRacinglevelunlocklistfunc();
  void racinglevelunlockfunc();
  void updateadunlockfunc();
  void updateRacingadunlockfunc();
  void levelselectionfunc(const std::string& button);
  void racingselectionBtnfunc(const std::string& button);
  void levelAdBtn(const std::string& button);
  void racinglevelAdBtn(const std::string& button);
  void levelADbtnfunc();
  void playBtnFunc();
  void levelSelectionBackBtnFunc();
  void comingsoonbtnfunc();
  void offroadlevelselectFunc();
  void zeruCutsceneFunc();

  static void registerOperations();

 protected:
  void awake() override;
  void start() override;
  void onDisable() override;
  void update() override;
  void onApplicationQuit() override;

 private:
  void playClick();
  void showStoredAvatar();
  void showStoredGarageVehicle();
  void enterMode(int mode);
  void applyLevelReward();
  // A level lock's ad ended without its reward.
  void dropLevelReward();
  // The lock named `button` among `locks` waits for a reward; false when there is none.
  bool waitForLevelReward(const std::string& button, const ObjectList& locks);
  void showComingSoon();
  plat::Sequence closebuycoinImg();
  plat::Sequence comingsoonfunc();
};
