// A script that keeps buying vehicles in the garage, killed with SIGKILL at random moments:
// every committed state holds each purchase whole or not at all. Each round buys the shown
// vehicle, then puts it back on sale with its price returned in one frame: a purchase
// takes its price from the coins and from the prices on sale alike, so the coins less the
// prices on sale stay the same in every committed state.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <map>
#include <random>
#include <thread>

#include "offroad_process.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kVehicles = 16;
constexpr int kRuns = 20;
constexpr int kRoundsPerScript = 5000;
constexpr int kLatestKillRound = 120;
constexpr long long kStartCoins = 1000000;

int priceOf(int vehicle) {
  return vehicle == 0 || vehicle == 8 ? 0 : 500 + 100 * vehicle;
}

long long coinsLessPricesOnSale() {
  long long total = kStartCoins;
  for (int v = 0; v < kVehicles; ++v) total -= priceOf(v);
  return total;
}

// The garage starts on vehicle 0; each round steps to the next one and buys it.
void writeScript(const fs::path& file) {
  std::ofstream script(file);
  script << "set npa str \"0\"\nset namescreen int 1\nset updatecarslist int 1\n"
         << "set coins int " << kStartCoins << "\n";
  for (int v = 0; v < kVehicles; ++v)
    script << "set purchased" << v << " int " << priceOf(v) << "\n";
  script << "frames 1\n";
  for (int round = 1, shown = 0; round <= kRoundsPerScript; ++round) {
    shown = (shown + 1) % kVehicles;
    script << "call carselection.nextBtn\ncall carselection.buybtnFunc\nframes 1\n"
           << "set purchased" << shown << " int " << priceOf(shown) << "\nset coins int "
           << kStartCoins << "\ncall carselection.updatecarpriceListfunc\nset round int " << round
           << "\nframes 1\n";
  }
}

// Every committed key, read in one snapshot the way another process would.
std::map<std::string, long long> committedKeys(const fs::path& file) {
  std::map<std::string, long long> keys;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM progress", -1, &statement, nullptr) ==
        SQLITE_OK)
      while (sqlite3_step(statement) == SQLITE_ROW)
        keys[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
            sqlite3_column_int64(statement, 1);
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return keys;
}

// Empty when the committed state holds every purchase whole, else what is wrong.
std::string tornPurchase(const std::map<std::string, long long>& keys) {
  if (keys.empty()) return {};
  long long total = keys.contains("coins") ? keys.at("coins") : 0;
  for (int v = 0; v < kVehicles; ++v) {
    const std::string key = "purchased" + std::to_string(v);
    if (!keys.contains(key)) return key + " is missing";
    total -= keys.at(key);
  }
  if (total == coinsLessPricesOnSale()) return {};
  return "coins less the prices on sale are " + std::to_string(total) + ", not " +
         std::to_string(coinsLessPricesOnSale());
}

TEST(KilledGame, KeepsEveryPurchaseWholeOrNotAtAll) {
  test_support::TempFolder folder;
  const fs::path data = folder.path() / "data";
  const fs::path save = data / "progress.db";
  const fs::path script = folder.path() / "buying.txt";
  writeScript(script);
  std::mt19937 random(20270103);
  std::uniform_int_distribution<int> killRound(1, kLatestKillRound);

  for (int run = 0; run < kRuns; ++run) {
    fs::remove_all(data);
    const int target = killRound(random);
    const pid_t game = app_test::startOffroad(
        {"--headless", "--scene", "1", "--data-dir", data.string(), "--script", script.string()});
    ASSERT_GT(game, 0);
    long long round = 0;
    bool ended = false;
    while (round < target && !(ended = !app_test::stillRunning(game))) {
      const auto keys = committedKeys(save);
      ASSERT_EQ(tornPurchase(keys), "") << "run " << run << ", seen while running";
      round = keys.contains("round") ? keys.at("round") : 0;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const bool killed = app_test::killedBySigkill(game);
    ASSERT_FALSE(ended) << "run " << run << " ended before its kill at round " << target;
    ASSERT_TRUE(killed) << "run " << run;
    EXPECT_EQ(tornPurchase(committedKeys(save)), "") << "run " << run << ", after the kill";
  }
}

}  // namespace
