// What a user reads about the command line: --version, --help and the manual
// page, which must name every option that --help lists.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include "offroad_process.h"

namespace {

// Gives an empty string when the page cannot be opened, which the test checks for before searching
// it.
std::string manualPage() {
  std::ifstream in(OFFROAD_MANPAGE);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The whole output is compared, so a stray log line fails this as well.
TEST(CommandLine, VersionPrintsTheNameAndVersionAndSucceeds) {
  const auto run = app_test::runOffroad({"--version"});
  ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
  EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.output;
  EXPECT_EQ(run.output, std::string("offroad ") + OFFROAD_VERSION + "\n");
}

TEST(CommandLine, ManualPageNamesEveryOptionTheHelpLists) {
  const auto help = app_test::runOffroad({"--help"});
  ASSERT_TRUE(WIFEXITED(help.status)) << help.output;
  EXPECT_EQ(WEXITSTATUS(help.status), 0) << help.output;
  EXPECT_NE(help.output.find("offroad(6)"), std::string::npos) << help.output;

  const std::string page = manualPage();
  ASSERT_FALSE(page.empty()) << "cannot read " << OFFROAD_MANPAGE;
  // The option must follow a line start, white space or a comma, so a double dash inside a word is
  // not taken. The second group holds the option without that leading character.
  const std::regex option(R"((^|[\s,])(--[a-z][a-z-]*))");
  std::set<std::string> options;
  for (std::sregex_iterator it(help.output.begin(), help.output.end(), option), end; it != end;
       ++it)
    options.insert((*it)[2]);
  // Without this, a help text in which the pattern found nothing would pass the loop below
  // unchecked.
  EXPECT_GT(options.size(), 10u) << help.output;
  for (const std::string& name : options) {
    // roff writes each '-' as "\-".
    std::string escaped;
    // "--fps-cap" is looked up as "\-\-fps\-cap".
    for (const char c : name) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(page.find(escaped), std::string::npos) << name << " is not in the manual page";
  }
}

}  // namespace
