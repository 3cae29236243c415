#include "tools/layer_check/static_rules.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <regex>
#include <sstream>
#include <string_view>

namespace layer_check {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 11> kCheckedFolders{
    "platform", "shell",   "analytics", "ads",    "rewards", "play",
    "menu",     "offroad", "race",      "scenes", "samples"};

// What may stay process-wide, and why. Everything else a run changes belongs
// to its runtime.
struct Allowed {
  std::string_view file;
  std::string_view name;
};
constexpr Allowed kAllowed[] = {
    // The one way to the runtime that holds everything else.
    {"platform/core/runtime.cpp", "currentRuntime"},
    // The game's `instance` references: each reads as none once its object is
    // destroyed, and the garage's outlives the menu on purpose.
    {"shell/GenericSingletonClass.h", "instance"},
    {"menu/carselection.h", "instance"},
    {"menu/Gamemanager.h", "instance"},
    {"offroad/levelsGameManager.h", "instance"},
    {"race/racinggamemanager.h", "instance"},
    {"play/BestRunRecorder.h", "instance"},
    {"play/GhostCar.h", "instance"},
    // Tables of code by name, filled as the game's classes register: the same
    // for every runtime, and what a second registration replaces is the same code.
    {"platform/core/operations.cpp", "r"},
    {"platform/core/fields.cpp", "r"},
    {"platform/core/field_refs.cpp", "r"},
    // A number per service type, so that a lookup is an index.
    {"platform/core/services.h", "typeCount_"},
    // The log takes lines from any thread, before the first runtime and after the last.
    {"platform/core/log.cpp", "s"},
    // Serials only grow, so a contact pair never names a recycled body.
    {"platform/physics/physics_world.cpp", "next"},
    // Content made once from the shipped files or by synthesis, the same for
    // every runtime, each behind its own lock.
    {"platform/audio/audio_clips.cpp", "lib"},
    {"platform/render/model.cpp", "guard"},
    {"platform/render/model.cpp", "read"},
    {"platform/render/texture.cpp", "instance"},
    {"scenes/kit/ui_style.cpp", "instance"},
};

// Comments, literals and preprocessor lines become spaces; line breaks stay.
class Blanker {
 public:
  explicit Blanker(std::string text) : s_(std::move(text)) {}
  std::string run() {
    for (i_ = 0; i_ < s_.size();) step();
    return s_;
  }

 private:
  void blankUntil(std::size_t end) {
    for (; i_ < end && i_ < s_.size(); ++i_)
      if (s_[i_] != '\n') s_[i_] = ' ';
  }
  bool at(std::string_view what) const { return s_.compare(i_, what.size(), what) == 0; }
  void step() {
    if (at("//")) return blankUntil(s_.find('\n', i_));
    if (at("/*")) return blankUntil(s_.find("*/", i_) + 2);
    if (at("R\"")) return rawString();
    if (s_[i_] == '"' || s_[i_] == '\'') return quoted(s_[i_]);
    if (s_[i_] == '#' && lineStartsHere()) return preprocessorLine();
    ++i_;
  }
  bool lineStartsHere() const {
    for (std::size_t j = i_; j-- > 0 && s_[j] != '\n';)
      if (s_[j] != ' ' && s_[j] != '\t') return false;
    return true;
  }
  void rawString() {
    const std::size_t open = s_.find('(', i_);
    const std::string close = ")" + s_.substr(i_ + 2, open - i_ - 2) + "\"";
    blankUntil(s_.find(close, open) + close.size());
  }
  void quoted(char quote) {
    std::size_t j = i_ + 1;
    while (j < s_.size() && s_[j] != quote && s_[j] != '\n') j += s_[j] == '\\' ? 2 : 1;
    blankUntil(j + 1);
  }
  void preprocessorLine() {
    std::size_t end = s_.find('\n', i_);
    while (end != std::string::npos && end > 0 && s_[end - 1] == '\\') end = s_.find('\n', end + 1);
    blankUntil(end);
  }

  std::string s_;
  std::size_t i_ = 0;
};

std::string withoutTemplateArguments(const std::string& s) {
  std::string out;
  int depth = 0;
  for (const char c : s) {
    if (c == '<') ++depth;
    if (depth == 0) out += c;
    if (c == '>' && depth > 0) --depth;
  }
  return out;
}

enum class Scope { space, type, block };

// The declared name when `statement` declares a mutable variable, else empty.
std::string mutableVariable(const std::string& statement, Scope scope) {
  static const std::regex access(R"(^\s*((public|private|protected)\s*:\s*)+)");
  std::string s = std::regex_replace(statement, access, "");
  s = withoutTemplateArguments(s.substr(0, std::min(s.find('='), s.find('{'))));
  static const std::regex notAVariable(
      R"(^\s*(using|typedef|namespace|class|struct|union|enum|friend|static_assert|return|extern|template|co_return|case|default|goto)\b)");
  if (std::regex_search(s, notAVariable) || s.find('(') != std::string::npos) return {};
  static const std::regex immutable(R"(\b(const|constexpr|consteval|constinit)\b)");
  if (std::regex_search(s, immutable)) return {};
  static const std::regex storage(
      R"(^\s*((inline|static|thread_local)\s+)*(static|thread_local)\b)");
  if (scope != Scope::space && !std::regex_search(s, storage)) return {};
  static const std::regex declarator(R"(([A-Za-z_]\w*)\s*(\[[^\]]*\]\s*)*$)");
  static const std::regex typeThenName(
      R"([\w:>&*]\s*[&*]*\s+[&*]*\s*[A-Za-z_]\w*\s*(\[[^\]]*\]\s*)*$)");
  std::smatch m;
  if (!std::regex_search(s, typeThenName) || !std::regex_search(s, m, declarator)) return {};
  return m[1].str();
}

// Walks the blanked text, keeping one statement per open scope.
class StaticFinder {
 public:
  std::vector<StaticDeclaration> run(const std::string& text) {
    frames_.emplace_back(Scope::space);
    for (const char c : text) {
      if (c == '\n') ++line_;
      if (c == '{')
        open();
      else if (c == '}')
        close();
      else if (c == ';' && top().parens == 0)
        endStatement();
      else
        take(c);
    }
    return found_;
  }

 private:
  struct Frame {
    explicit Frame(Scope s, bool inExpression = false) : scope(s), expression(inExpression) {}
    Scope scope;
    bool expression = false;  // a brace initialiser or a lambda inside a statement
    std::string statement;
    int startLine = 0;
    int parens = 0;
    bool judged = false;
  };
  Frame& top() { return frames_.back(); }

  void take(char c) {
    Frame& f = top();
    if (c == '(') ++f.parens;
    if (c == ')' && f.parens > 0) --f.parens;
    if (f.statement.find_first_not_of(" \t\n") == std::string::npos && c != ' ' && c != '\n')
      f.startLine = line_;
    f.statement += c == '\n' ? ' ' : c;
  }
  void judge() {
    Frame& f = top();
    if (f.judged) return;
    f.judged = true;
    const std::string name = mutableVariable(f.statement, f.scope);
    if (!name.empty()) found_.push_back({f.startLine, name});
  }
  Scope scopeOpenedBy(const std::string& header) const {
    static const std::regex space(R"(^\s*(inline\s+)?(namespace|extern)\b)");
    static const std::regex type(R"(^\s*(template\s*<.*>\s*)?(class|struct|union|enum)\b)");
    if (std::regex_search(header, space)) return Scope::space;
    if (std::regex_search(header, type)) return Scope::type;
    return Scope::block;
  }
  // A brace in a statement (an initialiser, a lambda) or after a variable's name
  // opens an expression; after a namespace, class or function head, a scope.
  void open() {
    Frame& f = top();
    const Scope opened = scopeOpenedBy(f.statement);
    const bool variableHead =
        opened == Scope::block &&
        (f.statement.find('=') != std::string::npos || f.statement.find('(') == std::string::npos);
    if (f.expression || f.parens > 0 || f.judged || variableHead) {
      judge();
      frames_.emplace_back(Scope::block, true);
      return;
    }
    f.statement.clear();
    frames_.emplace_back(opened);
  }
  void close() {
    if (frames_.size() == 1) return;
    const bool expression = top().expression;
    frames_.pop_back();
    if (!expression) top() = Frame{top().scope, top().expression};
  }
  void endStatement() {
    judge();
    Frame& f = top();
    f = Frame{f.scope, f.expression};
  }

  std::vector<Frame> frames_;
  std::vector<StaticDeclaration> found_;
  int line_ = 1;
};

bool allowed(const fs::path& relative, const std::string& name) {
  return std::any_of(std::begin(kAllowed), std::end(kAllowed), [&](const Allowed& a) {
    return a.file == relative.generic_string() && a.name == name;
  });
}

bool checked(const fs::path& relative) {
  const std::string top = relative.begin()->string();
  const std::string ext = relative.extension().string();
  return std::find(kCheckedFolders.begin(), kCheckedFolders.end(), top) != kCheckedFolders.end() &&
         (ext == ".h" || ext == ".cpp");
}

}  // namespace

std::vector<StaticDeclaration> mutableStatics(const std::string& sourceText) {
  return StaticFinder().run(Blanker(sourceText).run());
}

std::vector<Violation> checkStatics(const fs::path& root) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const fs::path relative = fs::relative(entry.path(), root);
    if (entry.is_regular_file() && relative.has_parent_path() && checked(relative))
      files.push_back(relative);
  }
  std::sort(files.begin(), files.end());
  std::vector<Violation> out;
  for (const fs::path& f : files) {
    std::ifstream in(root / f);
    std::stringstream text;
    text << in.rdbuf();
    for (const StaticDeclaration& d : mutableStatics(text.str()))
      if (!allowed(f, d.name))
        out.push_back({f, d.line, "'" + d.name + "' is mutable process-wide state"});
  }
  return out;
}

}  // namespace layer_check
