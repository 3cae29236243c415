// Relays its object's life cycle to event lists wired by the scene: enable,
// disable, first run, destroy, and a delayed event after each enabling and after the first run.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/sequence.h"

class OmniMessege : public plat::Behaviour {
 public:
  struct Events {
    plat::EventList onEnable;
    plat::EventList onDisable;
    plat::EventList onStart;
    plat::EventList onDestroy;
  };
  struct DelayedEvent {
    float delay = 0.0f;  // seconds of scaled time
    plat::EventList delayedEvent;
  };

  Events events;
  DelayedEvent delayedOnEnable;
  DelayedEvent delayedOnStart;

 protected:
  void onEnable() override;
  void start() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  // Always waits first, so the delayed event never shares a step with the immediate one.
  static plat::Sequence raiseAfterDelay(const DelayedEvent& delayed);
};
