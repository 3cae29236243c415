// `offroad --check-content [DIR] [--prove]`, for level designers: every level
// and track of a content folder read and checked as the play scenes would,
// one line on stdout for each problem; with prove, each one also driven to
// its end headless. Exit codes as the manual page lists them.
#pragma once

#include <filesystem>

namespace app {

int checkContent(const std::filesystem::path& folder, bool prove);

}  // namespace app
