// The game's one door to the analytics and messaging client: starts it, folds
// scene word, event word and value into one event name, and reports which ad
// units the build is configured with, 10 to 17 seconds after start-up.
#pragma once

#include <string>
#include <string_view>

#include "platform/analytics/analytics_client.h"
#include "shell/GenericSingletonClass.h"

class FirebaseManager : public GenericSingletonClass<FirebaseManager> {
 public:
  using DependencyStatus = plat::analytics::DependencyStatus;

  // Starts the client's dependency check; the rest of start-up follows on the main thread.
  void InstantiateFirebase();
  void LogFirebaseEvent(std::string_view scene, std::string_view eventLog, int value);
  // Schedules the eight delayed ad-unit identifier events.
  void LogsIds();

  static void OnTokenReceived(plat::analytics::AnalyticsClient& sender,
                              const plat::analytics::TokenReceivedArgs& token);
  static void OnMessageReceived(plat::analytics::AnalyticsClient& sender,
                                const plat::analytics::MessageReceivedArgs& message);

  // a, b, then c in decimal.
  static std::string StringConcat(std::string_view a, std::string_view b, int c);
  // a, b, then the last seven characters of c (all of c when it is shorter).
  static std::string StringConcat(std::string_view a, std::string_view b, std::string_view c);

  DependencyStatus getDependencyStatus() const { return dependencyStatus; }
  bool isFirebaseInitialized() const { return firebaseInitialized; }

  static void registerOperations();

 protected:
  void awake() override;
  void start() override;

  bool firebaseInitialized = false;

 private:
  void OnDependencyChecked(DependencyStatus status);
  void InitializeFirebase();

  bool isDebugBuild = false;
  // A manager whose check never ran must not read as available.
  DependencyStatus dependencyStatus = DependencyStatus::unavailableOther;
};
