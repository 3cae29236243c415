// Gives back memory that loading used and play no longer needs.
#pragma once

#include <cstddef>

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

}  // namespace plat
