/*
 * Checks the level reward table and the label that shows it. The table is read directly, including
 * numbers outside it, and the label is then driven through a bare scene: the store is set, the
 * holder is activated, and the text is compared. Activation is what makes the label update, so the
 * store has to be written first.
 */
#include "offroad/RewardOnLevelWin.h"

#include <gtest/gtest.h>

#include "platform/core/runtime.h"
#include "platform/ui/graphic.h"
#include "play/LevelRewardAmount.h"
#include "shell/ProgressKeys.h"
#include "tests/analytics/scripted_services.h"

namespace {

TEST(LevelRewardAmountTest, EntryNIsFiveHundredTimesNPlusOneAndStrayNumbersReadEntryZero) {
  for (int n = 0; n < 10; ++n) EXPECT_EQ(LevelRewardAmount::RewardOnWin[n], 500 * (n + 1));
  plat::Log::setEchoLevel(plat::LogLevel::warning);
  // Counting from this mark leaves out earlier log lines; each of the two stray numbers must add
  // one.
  const std::size_t mark = plat::Log::count();
  EXPECT_EQ(LevelRewardAmount::forLevel(10), 500);
  EXPECT_EQ(LevelRewardAmount::forLevel(-1), 500);
  EXPECT_EQ(plat::Log::linesSince(mark).size(), 2u);
}

TEST(RewardOnLevelWinTest, WritesTwiceTheRewardOfTheLevelOrRaceEachTimeItIsShown) {
  ScriptedServices services;
  plat::Runtime runtime;
  services.handTo(runtime);
  plat::Ref<plat::GameObject> holder;
  plat::Text* label = nullptr;
  runtime.registerScene(0, "end", [&](plat::Runtime& r) {
    holder = r.createObject("reward");
    label = &r.createObject("label")->addBehaviour<plat::Text>();
    holder->addBehaviour<RewardOnLevelWin>().LevelRewardText = label;
    holder->setActive(false);
  });
  runtime.openScene(0);
  struct Case {
    int mode, levelnumber, racelevel;
    const char* shown;
  };
  // Mode 0 reads levelnumber: 5 gives 3000, doubled to 6000. Modes 1 and 2 read racelevel: 2 gives
  // 1500, shown as 3000, and 9 gives 10000. Level 12 is outside the table, so entry 0 applies and
  // 500 becomes 1000.
  const Case cases[] = {
      {0, 5, 2, "6000"}, {1, 5, 2, "3000"}, {2, 0, 9, "10000"}, {0, 12, 0, "1000"}};
  for (const Case& c : cases) {
    services.store.setInt(ProgressKeys::mode, c.mode);
    services.store.setInt(ProgressKeys::levelnumber, c.levelnumber);
    services.store.setInt(ProgressKeys::racelevel, c.racelevel);
    holder->setActive(true);
    EXPECT_EQ(label->text, c.shown) << "mode " << c.mode;
    // Hidden again so that the next case is a fresh activation.
    holder->setActive(false);
  }
}

}  // namespace
