// The layer rule over the source tree: app -> bench -> scenes -> game folders
// (menu, offroad and race side by side, none including another, each over
// play, rewards, ads, analytics, shell in that order) -> platform -> libraries.
// Reads the includes of every source file and reports each one that points up
// or sideways; the garage's and the menu's instance headers are the exception.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace layer_check {

struct Violation {
  std::filesystem::path file;  // relative to the root
  int line = 0;
  std::string message;
};

// Every violation under root; tests/, tools/, build/ and hidden folders are not read.
std::vector<Violation> checkTree(const std::filesystem::path& root);

}  // namespace layer_check
