/*
 * Checks how the two settings panels turn stored choices into the global sound volume and driving
 * control mode, and how their buttons write those choices back. The fixture hands an in-memory
 * store to the runtime; a test fills it, builds a panel whose first frame applies the values, then
 * calls button handlers and reads the store, the global settings and the tick objects. Values must
 * therefore be stored before the panel is built. In the store, music 0 means sound on and 1 off,
 * while btns 0 means touch buttons and 1 the steering wheel.
 */
#include <gtest/gtest.h>

#include <functional>

#include "menu/mainmenusettingpanel.h"
#include "menu/settingPanel.h"
#include "platform/audio/audio_source.h"
#include "platform/core/runtime.h"
#include "platform/store/memory_store.h"
#include "platform/store/prefs.h"

namespace {

class SettingsPanelTest : public ::testing::Test {
 protected:
  SettingsPanelTest() {
    runtime.services().provide<plat::ProgressStore>(store);
    // Volume and mode are static, so they are reset here against leftovers from an earlier test. A
    // volume of 0.5 is neither on (1) nor off (0), which shows whether a panel wrote it.
    plat::AudioListener::setVolume(0.5f);
    plat::DrivingControls::setMode(plat::ControlMode::touchButtons);
  }

  // A scene with the driving scenes' panel (or the menu's), run to its first frame.
  template <class Panel>
  Panel& build(const std::function<void(Panel&)>& fill = {}) {
    auto object = runtime.createObject("settings");
    Panel& panel = object->addBehaviour<Panel>();
    // Must run before the first frame, so that a driving panel has its control sets when it
    // starts.
    if (fill) fill(panel);
    for (auto* tick : {&panel.soundontick, &panel.soundofftick, &panel.vibrationontick,
                       &panel.vibrationoftick, &panel.uibtnstick, &panel.steeringtick})
      *tick = runtime.createObject("tick");
    panel.settingpanel = runtime.createObject("settingpanel");
    panel.settingpanel->setActive(false);
    runtime.frame(1.0 / 60);
    return panel;
  }
  settingPanel& buildDriving() {
    uibtns = runtime.createObject("uibtns");
    steering = runtime.createObject("steering");
    return build<settingPanel>([this](settingPanel& panel) {
      panel.uibtns = uibtns;
      panel.steering = steering;
    });
  }

  // Declared before the runtime, so it is destroyed after it.
  plat::MemoryStore store;
  plat::Runtime runtime;
  plat::Ref<plat::GameObject> uibtns, steering;
};

TEST_F(SettingsPanelTest, FreshInstallIsSoundOnWithTouchButtons) {
  auto& panel = build<mainmenusettingpanel>();
  EXPECT_EQ(plat::AudioListener::volume(), 1.0f);
  EXPECT_EQ(plat::DrivingControls::mode(), plat::ControlMode::touchButtons);
  EXPECT_TRUE(panel.soundontick->activeSelf());
  EXPECT_FALSE(panel.soundofftick->activeSelf());
  EXPECT_TRUE(panel.uibtnstick->activeSelf());
  EXPECT_FALSE(panel.steeringtick->activeSelf());
}

TEST_F(SettingsPanelTest, StoredChoicesApplyWhenAPanelFirstRunsAndUnknownValuesChangeNothing) {
  store.setInt("music", 1);
  store.setInt("btns", 1);
  auto& driving = buildDriving();
  EXPECT_EQ(plat::AudioListener::volume(), 0.0f);
  EXPECT_EQ(plat::DrivingControls::mode(), plat::ControlMode::steeringWheel);
  EXPECT_TRUE(driving.steeringtick->activeSelf());
  EXPECT_FALSE(driving.uibtnstick->activeSelf());

  // Neither 5 nor 9 is a known choice. The volume goes back to 0.5 so that any write would show,
  // and the mode must keep the steering wheel set by the first panel.
  store.setInt("music", 5);
  store.setInt("btns", 9);
  plat::AudioListener::setVolume(0.5f);
  build<mainmenusettingpanel>();
  EXPECT_EQ(plat::AudioListener::volume(), 0.5f);
  EXPECT_EQ(plat::DrivingControls::mode(), plat::ControlMode::steeringWheel);
}

TEST_F(SettingsPanelTest, ButtonsStoreAndApplyAtOnceAndSaveOnlyCloses) {
  auto& panel = build<mainmenusettingpanel>();
  panel.settingBtnFunc();
  EXPECT_TRUE(panel.settingpanel->activeSelf());
  panel.soundOffBtnFunc();
  EXPECT_EQ(plat::AudioListener::volume(), 0.0f);
  EXPECT_EQ(store.getInt("music"), 1);
  EXPECT_TRUE(panel.soundofftick->activeSelf());
  panel.steeringBtnfunc();
  EXPECT_EQ(store.getInt("btns"), 1);
  EXPECT_EQ(plat::DrivingControls::mode(), plat::ControlMode::steeringWheel);
  panel.vibrtationOfFunc();
  EXPECT_TRUE(panel.vibrationoftick->activeSelf());
  EXPECT_FALSE(panel.vibrationontick->activeSelf());
  // Vibration moves its ticks but leaves no key in the store.
  EXPECT_FALSE(store.hasKey("vibration"));

  panel.settingSaveBtnFunc();
  EXPECT_FALSE(panel.settingpanel->activeSelf());
  EXPECT_EQ(store.getInt("music"), 1);
  EXPECT_EQ(store.getInt("btns"), 1);

  panel.soundOnBtnFunc();
  panel.UIBtnsFunc();
  EXPECT_EQ(plat::AudioListener::volume(), 1.0f);
  EXPECT_EQ(store.getInt("music"), 0);
  EXPECT_EQ(store.getInt("btns"), 0);
}

TEST_F(SettingsPanelTest, DrivingPanelSwapsTheControlSetTheMenuPanelOnlyMovesTheTick) {
  auto& driving = buildDriving();
  EXPECT_TRUE(uibtns->activeSelf());
  EXPECT_FALSE(steering->activeSelf());
  driving.steeringBtnfunc();
  EXPECT_TRUE(steering->activeSelf());
  EXPECT_FALSE(uibtns->activeSelf());
  driving.UIBtnsFunc();
  EXPECT_TRUE(uibtns->activeSelf());
  EXPECT_FALSE(steering->activeSelf());

  auto& menu = build<mainmenusettingpanel>();
  menu.steeringBtnfunc();
  // The steering button of the menu panel was just pressed, yet the driving panel's touch buttons
  // stay active.
  EXPECT_TRUE(uibtns->activeSelf()) << "the menu panel leaves control sets alone";
}

}  // namespace
