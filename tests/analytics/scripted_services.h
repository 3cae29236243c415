// The services a boot or analytics test runs against, handed to the test's
// runtime: an in-memory store, the recording analytics client, the scripted ad
// networks and a link opener that only remembers the links.
#pragma once

#include <string>
#include <vector>

#include "platform/ads/networks.h"
#include "platform/ads/scripted_admob.h"
#include "platform/ads/scripted_applovin.h"
#include "platform/analytics/recording_client.h"
#include "platform/core/app_services.h"
#include "platform/core/log.h"
#include "platform/store/memory_store.h"
#include "platform/store/prefs.h"
#include "shell/TaskHandler.h"

// Declare it before the test's Runtime, so that the runtime goes first.
struct ScriptedServices {
  ScriptedServices() { plat::Log::setEchoLevel(plat::LogLevel::error); }
  ScriptedServices(const ScriptedServices&) = delete;
  ScriptedServices& operator=(const ScriptedServices&) = delete;

  // Every service below becomes `runtime`'s.
  void handTo(plat::Runtime& runtime) {
    runtime.services().provide<plat::ProgressStore>(store);
    runtime.services().provide<plat::analytics::AnalyticsClient>(client);
    plat::ads::Networks::provide(runtime, admob, applovin);
    plat::App::setLinkOpener([this](const std::string& url) {
      openedLinks.push_back(url);
      return true;
    });
  }

  bool adManagerStarted() const {
    return admob.initializeCalls > 0 && applovin.initializeCalls > 0;
  }

  plat::MemoryStore store;
  plat::analytics::RecordingClient client;
  plat::ads::ScriptedAdmob admob;
  plat::ads::ScriptedApplovin applovin;
  std::vector<std::string> openedLinks;
};
