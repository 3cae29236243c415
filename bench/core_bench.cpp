// `offroad --bench core`: the runtime's own costs, without any game scene.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "bench/bench.h"
#include "platform/core/event.h"
#include "platform/core/runtime.h"
#include "platform/store/sqlite_store.h"

namespace {

using Clock = std::chrono::steady_clock;

// The load for two benchmarks: frameCost runs its update and a waiting sequence, eventCost calls
// onRaise.
class Spinner : public plat::Behaviour {
 public:
  float angle = 0.0f;
  int raised = 0;
  void onRaise() { ++raised; }
  // The wait outlasts any run, so each object keeps one suspended sequence for the runtime to look
  // after.
  plat::Sequence waitLong() { co_await plat::seconds(1e9); }

 protected:
  void update() override { angle += static_cast<float>(plat::Time::deltaTime()); }
};

// Times each call on its own, so a few slow calls hardly move the result. Needs at least one
// repeat; for an even count it takes the upper middle sample, index 300 of 600.
template <class F>
double medianMicroseconds(int repeats, F&& work) {
  std::vector<double> samples;
  samples.reserve(repeats);
  for (int i = 0; i < repeats; ++i) {
    const auto start = Clock::now();
    work();
    samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  std::nth_element(samples.begin(), samples.begin() + repeats / 2, samples.end());
  return samples[repeats / 2];
}

void frameCost() {
  plat::Runtime rt;
  for (int i = 0; i < 1000; ++i) {
    auto& s = rt.createObject("spinner" + std::to_string(i))->addBehaviour<Spinner>();
    s.startSequence(s.waitLong());
  }
  // Ten unmeasured frames keep first-frame work out of the samples.
  for (int i = 0; i < 10; ++i) rt.frame(1.0 / 60.0);
  bench::report("core frame us", medianMicroseconds(600, [&] { rt.frame(1.0 / 60.0); }));
}

void eventCost() {
  plat::Runtime rt;
  plat::Event event;
  for (int i = 0; i < 100; ++i) {
    auto& s = rt.createObject("listener")->addBehaviour<Spinner>();
    event.add(s, &Spinner::onRaise);
  }
  // One sample is one raise, which reaches all 100 listeners.
  bench::report("event raise us", medianMicroseconds(2000, [&] { event.raise(); }));
}

void storeCost() {
  const auto folder = std::filesystem::temp_directory_path() / "offroad-bench-store";
  // Clears what an interrupted run may have left, so the store starts empty.
  std::filesystem::remove_all(folder);
  {
    // The store lives in this block so that it is closed before its folder is removed.
    auto store = plat::SqliteStore::open(folder / "progress.db");
    if (!store) return;
    int round = 0;
    bench::report("store commit us", medianMicroseconds(300, [&] {
                    // A new number each round, so every commit has 30 changed values to write.
                    ++round;
                    for (int k = 0; k < 30; ++k) store->setInt("key" + std::to_string(k), round);
                    store->commitFrame();
                  }));
  }
  std::filesystem::remove_all(folder);
}

void run() {
  frameCost();
  eventCost();
  storeCost();
}

const bool registered = bench::registerBench("core", run);

}  // namespace
