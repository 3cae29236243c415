/*
 * Finds includes that break the folder order. checkTree gathers the source files below the root,
 * sorts them and hands each to checkFile, which matches include lines one by one. resolve turns
 * each include into a path from the root, or nothing for a library header, and the top folder of
 * that path gives the rank to compare with the includer's own. The tables at the top hold the
 * whole policy, so a new top folder with sources needs an entry in kLayers or kNotRead.
 */
#include "tools/layer_check/layer_rules.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <regex>
#include <string_view>

namespace layer_check {
namespace {

namespace fs = std::filesystem;

// Bottom-up. Folders of one rank are siblings and include nothing of each other;
// what they share lives in a folder below them.
struct Layer {
  std::string_view folder;
  // A file may include lower ranks and its own folder, but no other folder of equal rank.
  int rank;
};
constexpr std::array<Layer, 13> kLayers{{{"platform", 0},
                                         {"shell", 1},
                                         {"analytics", 2},
                                         {"ads", 3},
                                         {"rewards", 4},
                                         {"play", 5},
                                         {"menu", 6},
                                         {"offroad", 6},
                                         {"race", 6},
                                         {"scenes", 7},
                                         {"samples", 7},
                                         {"bench", 8},
                                         {"app", 9}}};
// Headers whose class keeps a static `instance` that outlives its scene, which
// the play folders reach past the layer order (the garage, the menu).
constexpr std::array<std::string_view, 2> kInstanceHeaders{"menu/carselection.h",
                                                           "menu/Gamemanager.h"};
// Every folder here may reach every header in kInstanceHeaders; the two lists are not paired entry
// by entry.
constexpr std::array<std::string_view, 3> kInstanceUsers{"play", "offroad", "race"};
// Samples show the runtime alone, so they include nothing of the game either.
constexpr std::array<std::string_view, 1> kPlatformOnly{"samples"};
// Compared with the top folder only, so a folder named tools inside platform is still read.
constexpr std::array<std::string_view, 5> kNotRead{"tests", "tools", "build", "cmake", "assets"};

std::optional<int> rankOf(std::string_view folder) {
  for (const Layer& l : kLayers)
    if (l.folder == folder) return l.rank;
  return std::nullopt;
}

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& list, std::string_view item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Needs the exact path: race may include menu/Gamemanager.h, but menu/MainMenu.h is still
// reported.
bool reachesAnInstance(const std::string& from, const fs::path& target) {
  return listed(kInstanceUsers, from) && listed(kInstanceHeaders, target.generic_string());
}

bool isSource(const fs::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

// For a path of one part this is the file name itself, which then has no rank.
std::string topFolder(const fs::path& relative) {
  return relative.begin() == relative.end() ? std::string() : relative.begin()->string();
}

// The include as a path from the root: quoted paths are from the root unless
// they name a file beside the includer; angle paths only when they start in a layer.
std::optional<fs::path> resolve(const fs::path& root, const fs::path& includer, char open,
                                const std::string& target) {
  const fs::path beside = (includer.parent_path() / target).lexically_normal();
  if (open == '"' && fs::exists(root / beside) && target.find('/') == std::string::npos)
    return beside;
  // Taken even when no such file exists. A path that climbs out of the root keeps its leading dots
  // and is reported as in no layer.
  if (open == '"' && target.starts_with("..")) return beside;
  const fs::path asGiven = fs::path(target).lexically_normal();
  if (rankOf(topFolder(asGiven))) return asGiven;
  // Tried after the root path, so a name that starts with a layer's folder means that layer even
  // if a neighbouring subfolder shares the name.
  if (open == '"' && fs::exists(root / beside)) return beside;
  return std::nullopt;  // a library header
}

void checkFile(const fs::path& root, const fs::path& relative, std::vector<Violation>& out) {
  const std::string from = topFolder(relative);
  const std::optional<int> fromRank = rankOf(from);
  if (!fromRank) {
    out.push_back({relative, 0, "'" + from + "/' is in no layer"});
    return;
  }
  // Only blanks may stand before the hash, so an include behind // does not match. The first group
  // is the opening mark, the second the path.
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::ifstream in(root / relative);
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    std::smatch m;
    if (!std::regex_search(text, m, include)) continue;
    const auto target = resolve(root, relative, m[1].str()[0], m[2].str());
    if (!target) continue;
    const std::string to = topFolder(*target);
    const std::optional<int> toRank = rankOf(to);
    if (!toRank) {
      out.push_back({relative, line, "includes " + target->string() + ", which is in no layer"});
    } else if (reachesAnInstance(from, *target)) {
      // Has to come before the rank test, which would report offroad including menu/Gamemanager.h,
      // both being rank 6.
      continue;
    } else if (listed(kPlatformOnly, from) && to != from && to != "platform") {
      // The rank test alone would let samples, at 7, include shell, at 1.
      out.push_back({relative, line,
                     "includes " + target->string() + ", but " + from + "/ uses only platform/"});
    } else if (*toRank > *fromRank || (*toRank == *fromRank && to != from)) {
      out.push_back({relative, line,
                     "includes " + target->string() + " against the layer order (" + from +
                         "/ must not use " + to + "/)"});
    }
  }
}

bool notRead(const fs::path& relative) {
  const std::string top = topFolder(relative);
  return top.starts_with('.') || listed(kNotRead, top);
}

}  // namespace

std::vector<Violation> checkTree(const fs::path& root) {
  std::vector<fs::path> files;
  // An explicit iterator, because skipping a subtree needs a call on the iterator itself.
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    const fs::path relative = fs::relative(it->path(), root);
    if (it->is_directory() && notRead(relative)) {
      it.disable_recursion_pending();
      continue;
    }
    // Files directly in the root have no parent path and are left out.
    if (it->is_regular_file() && isSource(relative) && relative.has_parent_path())
      files.push_back(relative);
  }
  // Directory order is unspecified; sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());
  std::vector<Violation> out;
  for (const fs::path& f : files) checkFile(root, f, out);
  return out;
}

}  // namespace layer_check
