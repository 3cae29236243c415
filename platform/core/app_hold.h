// What holds the whole game still from outside it, as a phone holds an app
// under another activity: scaled time (Runtime::holdTime) and sound
// (AudioListener::setMuted) each keep the set of causes now holding them.
#pragma once

#include <cstdint>

namespace plat {

enum class AppHold : std::uint8_t { background, fullScreenAd };

// The cause's bit in a set of causes.
constexpr std::uint8_t holdBit(AppHold cause) {
  return static_cast<std::uint8_t>(1u << static_cast<unsigned>(cause));
}

}  // namespace plat
