// Seeded numbers for placing scenery, the same on every machine.
#pragma once

#include <cstdint>

namespace kit {

// A sequence of numbers in [0, 1).
class SpotSequence {
 public:
  explicit SpotSequence(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  float next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
  }

 private:
  std::uint32_t state_;
};

}  // namespace kit
