// Links the game opens in the browser are settings in assets/settings.json;
// a missing file or field falls back to the given link, with a warning.
#pragma once

#include <string>

std::string linkSetting(const char* key, const char* fallback);
