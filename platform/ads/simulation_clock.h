// The worker thread and the clock of the simulated networks. Jobs fall due in
// the runtime's unscaled clock, so under a script's fixed frame clock they fall
// due on the same frame every run. At the start of a frame (the input step) in
// which a job is due, the worker runs every job now due, in due order, while
// the frame waits; so jobs run on the worker thread, as a real network's
// callbacks may, and what they post reaches that frame's queue step. Frames
// with nothing due do not wake the worker.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "platform/core/runtime.h"

namespace plat::ads {

class SimulationClock final : public FrameSystem {
 public:
  using Job = std::function<void()>;

  explicit SimulationClock(Runtime& runtime);
  SimulationClock(const SimulationClock&) = delete;
  SimulationClock& operator=(const SimulationClock&) = delete;
  ~SimulationClock() override;

  // Any thread. A job scheduled by a job for now runs in the same pass.
  void after(double realSeconds, Job job);
  // Ends the worker; jobs not yet run are dropped. Also done by the destructor.
  void stop();

  void pollInput() override;

 private:
  void work();

  Runtime& runtime_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable passDone_;
  std::multimap<double, Job> jobs_;  // equal due times keep the order they were scheduled in
  double now_ = 0.0;
  std::uint64_t pass_ = 0;
  std::uint64_t finishedPass_ = 0;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace plat::ads
