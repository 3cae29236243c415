/*
 * Starts Firebase, sends analytics events and reports the tail of each ad unit identifier some
 * seconds after start-up. InstantiateFirebase runs the dependency check, and only an available
 * result leads on to InitializeFirebase, which configures the client, marks it ready and calls
 * LogsIds. LogsIds queues one timer task for each row of a table, and each task builds an event
 * name and passes it to LogFirebaseEvent. The token and message handlers are attached separately
 * in start.
 */
#include "analytics/FirebaseManager.h"

#include <array>
#include <chrono>
#include <memory>

#include "analytics/AdUnitIds.h"
#include "platform/core/app_services.h"
#include "platform/core/fields.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/ui/utf8.h"
#include "shell/TaskHandler.h"

namespace {

using plat::analytics::Analytics;

// The texts every delayed identifier task shares, with the manager they report through.
struct IdLogRecord {
  std::string header;
  std::string admob = "admob_";
  std::string applovin = "applovin_";
  std::string banner = "banner_";
  std::string inter = "inter_";
  std::string reward = "reward_";
  std::string appopen = "appopen_";
  std::string mrec = "mrec_";
  plat::Ref<FirebaseManager> manager;
};

// One identifier report. The text parts are member pointers into IdLogRecord, which lets the table
// be constexpr while the strings themselves live in the shared record.
struct IdLogRow {
  float delaySeconds;
  std::string IdLogRecord::*network;
  std::string IdLogRecord::*format;
  AdUnitIds::Unit unit;
};

// The rows fire one second apart, from 10 to 17 seconds after LogsIds, so the events do not all go
// out together.
constexpr std::array<IdLogRow, 8> idLogRows{{
    {10.0f, &IdLogRecord::admob, &IdLogRecord::banner, AdUnitIds::Unit::admobBanner},
    {11.0f, &IdLogRecord::admob, &IdLogRecord::inter, AdUnitIds::Unit::admobInter},
    {12.0f, &IdLogRecord::admob, &IdLogRecord::reward, AdUnitIds::Unit::admobReward},
    {13.0f, &IdLogRecord::admob, &IdLogRecord::appopen, AdUnitIds::Unit::admobAppOpen},
    {14.0f, &IdLogRecord::applovin, &IdLogRecord::banner, AdUnitIds::Unit::applovinBanner},
    {15.0f, &IdLogRecord::applovin, &IdLogRecord::inter, AdUnitIds::Unit::applovinInter},
    {16.0f, &IdLogRecord::applovin, &IdLogRecord::reward, AdUnitIds::Unit::applovinReward},
    {17.0f, &IdLogRecord::applovin, &IdLogRecord::mrec, AdUnitIds::Unit::applovinMrec},
}};

// The identifier is read when the task fires, so later configuration is what
// gets reported; with no ad manager alive it reads as empty.
void logIdentifier(const IdLogRecord& record, const IdLogRow& row) {
  // The task runs at least 10 seconds after it was queued, and the manager may be gone by then.
  if (!record.manager) return;
  const auto* ids = record.manager->gameObject().runtime().findObjectOfType<AdUnitIds>();
  const std::string identifier = ids ? ids->adUnitId(row.unit) : std::string();
  // The value 0 is appended to the name as text: for an Admob interstitial identifier ending in
  // 1234567, the event is the header followed by admob_inter_12345670.
  record.manager->LogFirebaseEvent(
      record.header,
      FirebaseManager::StringConcat(record.*row.network, record.*row.format, identifier), 0);
}

// How many characters from the end of an identifier go into an event name.
constexpr std::size_t identifierTailLength = 7;

}  // namespace

void FirebaseManager::awake() {
  GenericSingletonClass::awake();
  // The base class awake can leave this object destroyed, and then nothing more is set up on it.
  if (isDestroyed()) return;
  isDebugBuild = plat::App::isDevelopmentBuild();
}

void FirebaseManager::start() {
  auto& client = Analytics::client();
  client.addTokenReceived(&FirebaseManager::OnTokenReceived);
  client.addMessageReceived(&FirebaseManager::OnMessageReceived);
}

void FirebaseManager::InstantiateFirebase() {
  Analytics::client().checkAndFixDependencies(
      [self = plat::Ref<FirebaseManager>(this)](DependencyStatus status) {
        if (self) self->OnDependencyChecked(status);
      });
}

void FirebaseManager::OnDependencyChecked(DependencyStatus status) {
  dependencyStatus = status;
  if (status == DependencyStatus::available) {
    InitializeFirebase();
    return;
  }
  // On this path firebaseInitialized is not set and no identifier tasks are queued.
  plat::Log::error("Could not resolve all Firebase dependencies: " +
                   std::string(plat::analytics::dependencyStatusName(status)));
}

void FirebaseManager::InitializeFirebase() {
  auto& client = Analytics::client();
  client.setAnalyticsCollectionEnabled(true);
  // The three parts add up to 30 minutes.
  client.setSessionTimeoutDuration(std::chrono::hours(0) + std::chrono::minutes(30) +
                                   std::chrono::seconds(0));
  firebaseInitialized = true;
  LogsIds();
}

void FirebaseManager::LogFirebaseEvent(std::string_view scene, std::string_view eventLog,
                                       int value) {
  // The debug line puts the event before the scene and omits the value, so it differs from the
  // name sent: scene menu_, event open and value 3 log openmenu_ but send menu_open3.
  if (isDebugBuild) plat::Log::warning(std::string(eventLog) + std::string(scene));
  Analytics::client().logEvent(StringConcat(scene, eventLog, value));
}

void FirebaseManager::LogsIds() {
  // Shared by all the tasks and freed when the last of them lets go of it.
  auto record = std::make_shared<IdLogRecord>();
  record->manager = this;
  for (const IdLogRow& row : idLogRows) {
    auto task = std::make_shared<TimerTask>();
    task->Delay = row.delaySeconds;
    task->IsRepeatble = false;
    // The row is captured by value and the record by shared pointer, so the task relies on nothing
    // local to this function when it fires.
    task->Task = [record, row] { logIdentifier(*record, row); };
    TaskHandler::AddTask(task);
  }
}

void FirebaseManager::OnTokenReceived(plat::analytics::AnalyticsClient&,
                                      const plat::analytics::TokenReceivedArgs&) {
  plat::Log::info("Received Registration Token: ");
}

void FirebaseManager::OnMessageReceived(plat::analytics::AnalyticsClient&,
                                        const plat::analytics::MessageReceivedArgs& message) {
  plat::Log::info("Received a new message from: " + message.from);
}

// Joins without separators, so callers put any underscore into the parts themselves.
std::string FirebaseManager::StringConcat(std::string_view a, std::string_view b, int c) {
  return std::string(a) + std::string(b) + std::to_string(c);
}

// Not a plain join like the integer overload: only the tail of the third text is kept, so admob_,
// inter_ and abc0123456 give admob_inter_0123456.
std::string FirebaseManager::StringConcat(std::string_view a, std::string_view b,
                                          std::string_view c) {
  // Whole characters, so the name stays valid UTF-8 for the analytics file.
  return std::string(a) + std::string(b) + std::string(plat::utf8::suffix(c, identifierTailLength));
}

void FirebaseManager::registerOperations() {
  // The operations are registered under plain strings, so renaming a method leaves its registered
  // name unchanged until the string is edited too.
  plat::Operations::add<FirebaseManager>("InstantiateFirebase",
                                         &FirebaseManager::InstantiateFirebase);
  plat::Operations::add<FirebaseManager>("LogsIds", &FirebaseManager::LogsIds);
  plat::Operations::add<FirebaseManager>("LogFirebaseEvent", &FirebaseManager::LogFirebaseEvent);
  plat::Operations::add<FirebaseManager>("isFirebaseInitialized",
                                         &FirebaseManager::isFirebaseInitialized);
  plat::Fields::add<FirebaseManager>("isFirebaseInitialized",
                                     &FirebaseManager::isFirebaseInitialized);
}
