// The services a boot or analytics test runs against, installed for the
// test's lifetime: an in-memory store, the recording analytics client, the
// scripted ad networks and a link opener that only remembers the links.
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
  ScriptedServices() {
    plat::Log::setEchoLevel(plat::LogLevel::error);
    plat::Prefs::use(&store);
    plat::analytics::Analytics::use(&client);
    plat::ads::Networks::use(&admob, &applovin);
    plat::App::setLinkOpener([this](const std::string& url) {
      openedLinks.push_back(url);
      return true;
    });
    TaskHandler::tasks.clear();  // the scheduler's list outlives every runtime
  }
  ~ScriptedServices() {
    TaskHandler::tasks.clear();
    plat::App::setLinkOpener(nullptr);
    plat::App::setDevelopmentBuild(false);
    plat::ads::Networks::use(nullptr, nullptr);
    plat::analytics::Analytics::use(nullptr);
    plat::Prefs::use(nullptr);
  }
  ScriptedServices(const ScriptedServices&) = delete;
  ScriptedServices& operator=(const ScriptedServices&) = delete;

  bool adManagerStarted() const {
    return admob.initializeCalls > 0 && applovin.initializeCalls > 0;
  }

  plat::MemoryStore store;
  plat::analytics::RecordingClient client;
  plat::ads::ScriptedAdmob admob;
  plat::ads::ScriptedApplovin applovin;
  std::vector<std::string> openedLinks;
};
