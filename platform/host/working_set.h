// Gives back memory that loading used and play no longer needs.
#pragma once

#include <atomic>
#include <cstddef>
#include <thread>

namespace plat {

// Returns the allocator's free pages to the system and lets go of the pages
// of code and read-only data mapped from library files. Pages still in use
// come back from the page cache at their next touch; the rest (code that ran
// once at start, relocation tables, a driver's shader compiler between
// compiles) stop counting against the process.
void trimWorkingSet();

// The process's resident set; 0 where the system does not say.
std::size_t residentBytes();

// Trims once the resident set has grown by a given amount since the last
// trim (after a scene loads, or after the GL driver compiled shaders). What
// comes back by the first check after a trim, short of that amount, is the
// code in use: growth is counted from there.
class WorkingSetWatch {
 public:
  explicit WorkingSetWatch(std::size_t growthBytes) : growthBytes_(growthBytes) {}
  void trimNow();
  // Whether it trimmed.
  bool trimIfGrown();

 private:
  std::size_t growthBytes_;
  std::size_t afterTrim_ = 0;
  bool settling_ = false;
};

// Watches from a thread of its own, a few times a frame, from its making to
// its end: a driver that compiles shaders in the middle of a frame (or while
// its context is made) maps in tens of MiB of compiler code faster than a
// check once a frame sees, and loading's freed pages pile up on top of it.
class WorkingSetKeeper {
 public:
  explicit WorkingSetKeeper(std::size_t growthBytes);
  ~WorkingSetKeeper();
  WorkingSetKeeper(const WorkingSetKeeper&) = delete;
  WorkingSetKeeper& operator=(const WorkingSetKeeper&) = delete;

 private:
  WorkingSetWatch watch_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;  // last: started once the others are made
};

}  // namespace plat
