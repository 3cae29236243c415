// Relays the cut-scene timeline player on its object to event lists wired by the scene.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/timeline/timeline_player.h"

class CutScene : public plat::Behaviour {
 public:
  struct Event {
    plat::EventList onCutSceneStart;
    plat::EventList onCutScenePause;
    plat::EventList onCutSceneEnded;
  };

  plat::Ref<plat::TimelinePlayer> director;
  Event events;

  Event& Events() { return events; }

  // Names scripts reach what its fields hold by.
  static void registerFields();

 protected:
  void awake() override;
  // Subscribing only here means a play begun before the first run is not relayed.
  void start() override;

 private:
  void relayPlayed() { events.onCutSceneStart.invoke(); }
  void relayPaused() { events.onCutScenePause.invoke(); }
  void relayStopped() { events.onCutSceneEnded.invoke(); }
};
