// The sound device, opened on a thread of its own while the window and its GL
// context are made.
#pragma once

#include <SDL.h>

#include <atomic>
#include <memory>

#include "platform/audio/mixer_device.h"
#include "platform/host/window_host.h"

namespace plat {

// On an SDL thread rather than a std::thread: SDL frees its per-thread state
// (the error text) when a thread of its own ends.
struct WindowHost::AudioOpening {
  AudioOpening() : thread(SDL_CreateThread(&AudioOpening::run, "audio open", this)) {
    if (!thread) run(this);
  }
  ~AudioOpening() { take(); }
  AudioOpening(const AudioOpening&) = delete;
  AudioOpening& operator=(const AudioOpening&) = delete;

  // The device, or null when none opened; waits for the thread.
  std::unique_ptr<plat::MixerDevice> take() {
    if (thread) SDL_WaitThread(thread, nullptr);
    thread = nullptr;
    return std::move(device);
  }
  static int SDLCALL run(void* self) {
    auto* opening = static_cast<AudioOpening*>(self);
    opening->device = plat::MixerDevice::open({});
    opening->opened.store(true);
    return 0;
  }

  std::unique_ptr<plat::MixerDevice> device;
  std::atomic<bool> opened{false};
  SDL_Thread* thread;  // last: started once the others are made
};

}  // namespace plat
