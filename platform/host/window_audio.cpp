// WindowHost: installing the sound device once it has opened.
#include "platform/host/window_audio.h"

#include "platform/audio/audio_source.h"

namespace plat {

void WindowHost::installAudio(std::unique_ptr<plat::MixerDevice> device) {
  audio_ = std::move(device);
  if (audio_) plat::AudioDevice::install(audio_.get());
}

// Sounds started before the device opened are heard from the frame it is installed.
// Gamepads come after it: their start-up sets SDL hints, which the audio thread reads.
void WindowHost::installAudioOnceOpen() {
  if (!audioOpening_ || !audioOpening_->opened.load()) return;
  installAudio(audioOpening_->take());
  audioOpening_.reset();
  padsHeld_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

}  // namespace plat
