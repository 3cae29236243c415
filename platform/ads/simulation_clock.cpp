/*
 * Passes due jobs from the frame thread to one worker and waits for them: pollInput raises pass_,
 * and work runs what is due and then sets finishedPass_ to match.
 */
#include "platform/ads/simulation_clock.h"

namespace plat::ads {

SimulationClock::SimulationClock(Runtime& runtime)
    : runtime_(runtime), now_(runtime.time().realTime), worker_([this] { work(); }) {
  runtime_.addSystem(*this);
}

SimulationClock::~SimulationClock() {
  stop();
}

void SimulationClock::stop() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
  }
  wake_.notify_all();
  // Joined without the lock, since work() must retake mutex_ to see stopping_. A job must not call
  // stop(), because a thread cannot join itself.
  worker_.join();
  runtime_.removeSystem(*this);
  jobs_.clear();
}

void SimulationClock::after(double realSeconds, Job job) {
  std::lock_guard lock(mutex_);
  if (stopping_) return;
  jobs_.emplace(now_ + realSeconds, std::move(job));
}

void SimulationClock::pollInput() {
  std::unique_lock lock(mutex_);
  if (stopping_) return;
  now_ = runtime_.time().realTime;
  // A frame with nothing due goes on at once: the worker sleeps until a job falls due.
  if (jobs_.empty() || jobs_.begin()->first > now_) return;
  ++pass_;
  wake_.notify_all();
  passDone_.wait(lock, [this] { return finishedPass_ == pass_ || stopping_; });
}

void SimulationClock::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || finishedPass_ != pass_; });
    if (stopping_) return;
    while (!jobs_.empty() && jobs_.begin()->first <= now_) {
      // Taken off the queue before unlocking, because the job may itself call after().
      Job job = std::move(jobs_.begin()->second);
      jobs_.erase(jobs_.begin());
      lock.unlock();
      job();
      lock.lock();
    }
    finishedPass_ = pass_;
    passDone_.notify_all();
  }
}

}  // namespace plat::ads
