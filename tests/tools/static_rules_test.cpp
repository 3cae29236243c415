/*
 * Tests the search for mutable statics at two levels. The first tests pass source text straight to
 * mutableStatics and compare the names and lines it finds. The last one writes a small tree to a
 * temporary folder and runs checkStatics, which adds the choice of folders and the list of allowed
 * names.
 */
#include "tools/layer_check/static_rules.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Names come in the order the finder judges them, so an outer variable precedes one inside its
// initialiser: the lambda case gives f, then once.
std::vector<std::string> namesIn(const std::string& text) {
  std::vector<std::string> names;
  for (const auto& d : layer_check::mutableStatics(text)) names.push_back(d.name);
  return names;
}

// Expected names are compared as whole lists, so a variable reported twice fails as surely as one
// missed. A braced initialiser such as sizePx{1280.0f, 720.0f} tests this, being met at both its
// brace and its semicolon.
TEST(StaticRulesTest, FindsEachKindOfMutableStaticAndNothingImmutable) {
  struct Case {
    const char* text;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"namespace a {\nnamespace {\nint counter = 0;\nstd::mutex guard;\n}  // namespace\n}\n",
       {"counter", "guard"}},
      {"static std::vector<Ref<Panel>> panels;\nVec2 sizePx{1280.0f, 720.0f};\n",
       {"panels", "sizePx"}},
      {"struct A {\n  inline static std::function<void()> hook;\n  static inline int n{0};\n};\n",
       {"hook", "n"}},
      {"int& count() {\n  static int n = 0;\n  for (int i = 0; i < 3; ++i) {}\n  return n;\n}\n",
       {"n"}},
      {"std::mt19937& g() {\n  static std::mt19937 g{std::random_device{}()};\n  return g;\n}\n",
       {"g"}},
      {"auto f = [] {\n  static bool once = false;\n  return once;\n};\n", {"f", "once"}},
      // Immutable, per object, declarations, literals and comments: nothing.
      {"constexpr int kMax = 3;\nconst std::string kName = \"x\";\nstatic const Foo foo{};\n", {}},
      {"struct B {\n  int perObject = 0;\n  static constexpr int k = 1;\n  static B& get();\n};\n",
       {}},
      {"const std::vector<int>& all() {\n  static const std::vector<int> v = make();\n  return "
       "v;\n}\n",
       {}},
      {"using Fn = int (*)();\nextern char** environ;\nvoid f(int x);\nclass C;\nenum class E { a, "
       "b };\n",
       {}},
      {"// static int commented = 0;\nconst char* kShader = R\"(\nuniform vec2 uSize;\n)\";\n", {}},
      {"void f() {\n  int local = 0;\n  if (local) {\n    local = 1;\n  }\n}\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(namesIn(c.text), c.names);
  }
}

// The include is blanked but its line break stays, so the count still reaches 5 at the
// declaration.
TEST(StaticRulesTest, ReportsTheLineOfTheDeclaration) {
  const auto found =
      layer_check::mutableStatics("#include <x>\n\nnamespace {\n\nint late = 0;\n}\n");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].line, 5);
}

// Starts from an empty tree, unlike the layer fixture, so a test must write every file it relies
// on.
class StaticTreeTest : public ::testing::Test {
 protected:
  void write(const fs::path& relative, const std::string& text) {
    fs::create_directories((root_.path() / relative).parent_path());
    std::ofstream(root_.path() / relative) << text;
  }
  test_support::TempFolder root_;
};

// An allowance is a pair of file and name: currentRuntime passes in runtime.cpp but not in
// log.cpp. The tests folder is not among the checked ones.
TEST_F(StaticTreeTest, OnlyTheAllowedStaticsOfCheckedFoldersPass) {
  write("platform/core/runtime.cpp", "namespace {\nRuntime* currentRuntime = nullptr;\n}\n");
  write("tests/platform/core/helper.cpp", "int testsMayKeepState = 0;\n");
  write("menu/Gamemanager.h",
        "class Gamemanager {\n  inline static plat::Ref<Gamemanager> instance;\n};\n");
  write("race/racinggamemanager.cpp", "namespace {\nint laps = 0;\n}\n");
  write("platform/core/log.cpp", "Runtime* currentRuntime = nullptr;\n");
  const auto found = layer_check::checkStatics(root_.path());
  ASSERT_EQ(found.size(), 2u);
  // The fixed indexes rely on checkStatics sorting its files by path.
  EXPECT_EQ(found[0].file, fs::path("platform/core/log.cpp")) << "allowed in one file only";
  EXPECT_EQ(found[1].file, fs::path("race/racinggamemanager.cpp"));
  EXPECT_EQ(found[1].line, 2);
}

}  // namespace
