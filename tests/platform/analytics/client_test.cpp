/*
 * Checks how analytics events, dependency checks and messaging callbacks travel through the
 * recording client. Logged names go both to the client's own list and to a journal shared by the
 * clients of the current runtime. Dependency answers are delivered by a later frame, while
 * messaging handlers run inside the raising call, on whichever thread makes it.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/analytics/analytics_client.h"
#include "platform/analytics/event_journal.h"
#include "platform/analytics/recording_client.h"
#include "platform/core/runtime.h"

namespace plat::analytics {
namespace {

TEST(EventJournalTest, KeepsNamesFromEveryClientInOrder) {
  Runtime runtime;
  RecordingClient first;
  RecordingClient second;
  const std::size_t mark = EventJournal::count();
  first.logEvent("a0");
  second.logEvent("b0");
  first.logEvent("c0");

  EXPECT_EQ(EventJournal::namesSince(mark), (std::vector<std::string>{"a0", "b0", "c0"}));
  // Positions count from the mark, so mark + 2 skips a0 and b0 and leaves c0.
  EXPECT_EQ(EventJournal::namesSince(mark + 2), std::vector<std::string>{"c0"});
  EXPECT_TRUE(EventJournal::namesSince(mark + 3).empty());
  EXPECT_EQ(first.events, (std::vector<std::string>{"a0", "c0"}));
}

TEST(EventJournalTest, BelongsToItsRuntime) {
  // Outlives both runtimes, which shows that the journal is tied to the runtime and not to the
  // client.
  RecordingClient client;
  {
    Runtime runtime;
    client.logEvent("first run");
    EXPECT_EQ(EventJournal::count(), 1u);
  }
  client.logEvent("between runs");
  EXPECT_EQ(EventJournal::count(), 0u) << "nothing is kept without a runtime";
  Runtime next;
  EXPECT_EQ(EventJournal::count(), 0u) << "a new runtime starts with an empty journal";
  client.logEvent("second run");
  EXPECT_EQ(EventJournal::namesSince(0), std::vector<std::string>{"second run"});
}

TEST(RecordingClientTest, HeldCheckAnswersOnlyWhenFinishedAndInALaterFrame) {
  Runtime runtime;
  RecordingClient client;
  // Without an automatic status the check stays waiting until the test finishes it by hand.
  client.automaticStatus.reset();
  std::vector<DependencyStatus> answers;
  client.checkAndFixDependencies([&](DependencyStatus s) { answers.push_back(s); });
  runtime.frame(1.0 / 60);
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(client.checksWaiting(), 1u);

  ASSERT_TRUE(client.finishDependencyCheck(DependencyStatus::unavailableMissing));
  // Finishing only queues the answer; the handler is called by the next frame.
  EXPECT_TRUE(answers.empty());
  runtime.frame(1.0 / 60);
  EXPECT_EQ(answers, std::vector<DependencyStatus>{DependencyStatus::unavailableMissing});
  // The single waiting check has been answered, so there is nothing left to finish.
  EXPECT_FALSE(client.finishDependencyCheck(DependencyStatus::available));
}

TEST(MessagingEventsTest, HandlersGetTheSenderAndArgumentsFromAnyThread) {
  RecordingClient client;
  std::vector<std::string> seen;
  client.addTokenReceived([&](AnalyticsClient& sender, const TokenReceivedArgs& args) {
    EXPECT_EQ(&sender, &client);
    seen.push_back("token " + args.token);
  });
  client.addMessageReceived([&](AnalyticsClient& sender, const MessageReceivedArgs& args) {
    EXPECT_EQ(&sender, &client);
    seen.push_back("message from " + args.from);
  });
  std::thread network([&] {
    client.raiseTokenReceived({"t1"});
    client.raiseMessageReceived({"server", "hello"});
  });
  // No runtime exists to deliver anything later, so both handlers must have run by now, and
  // joining makes the plain vector readable from this thread.
  network.join();
  EXPECT_EQ(seen, (std::vector<std::string>{"token t1", "message from server"}));
}

}  // namespace
}  // namespace plat::analytics
