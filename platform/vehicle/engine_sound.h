// The engine's hum: pitches the audio source on its object with the speed of
// the vehicle it belongs to, low at a standstill and highest at top speed.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/vehicle/vehicle_controller.h"

namespace plat {
class AudioSource;
}

namespace plat {

struct EnginePitch {
  float idle = 0.7f;
  float risePerTopSpeed = 1.3f;  // added at full speed
};

class EngineSound : public Behaviour {
 public:
  Ref<VehicleController> vehicle;
  EnginePitch pitch;

 protected:
  void update() override;

 private:
  Ref<AudioSource> source_;  // the one on this object, found at the first update
};

}  // namespace plat
