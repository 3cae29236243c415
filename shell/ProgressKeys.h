// Every key of the progress store, under its exact characters. Integer keys
// read 0 when absent; the string keys carry their read defaults here.
#pragma once

#include <string>

namespace ProgressKeys {

inline constexpr char npa[] = "npa";
inline constexpr char namescreen[] = "namescreen";
inline constexpr char playerName[] = "playerName";
inline constexpr char playerAvatar[] = "playerAvatar";
inline constexpr char appOpen[] = "appOpen";
inline constexpr char garageBtn[] = "garageBtn";
inline constexpr char mode[] = "mode";
inline constexpr char levelnumber[] = "levelnumber";
inline constexpr char racelevel[] = "racelevel";
inline constexpr char car[] = "car";
inline constexpr char coins[] = "coins";
inline constexpr char zerucutscene[] = "zerucutscene";
inline constexpr char music[] = "music";
inline constexpr char btns[] = "btns";
inline constexpr char updatecarslist[] = "updatecarslist";
inline constexpr char zerucolor[] = "zerucolor";
inline constexpr char twozerucolor[] = "twozerucolor";
inline constexpr char buyred[] = "buyred";
inline constexpr char buyblack[] = "buyblack";
inline constexpr char twobuyyellow[] = "twobuyyellow";
inline constexpr char twobuyblack[] = "twobuyblack";

// Consent answers stored under "npa".
inline constexpr char npaNeverAsked[] = "-1";
inline constexpr char npaAccepted[] = "0";
inline constexpr char npaDeclined[] = "1";

// The boot flow and the ad manager read an absent "npa" differently.
inline constexpr char npaBootDefault[] = "-1";
inline constexpr char npaAdManagerDefault[] = "0";
inline constexpr char playerNameDefault[] = "";

// The four level families are always read for N = 0 to levelFamilyCount - 1.
inline constexpr int levelFamilyCount = 10;

// Family keys: the prefix followed directly by the decimal digits of n.
std::string unlockKey(int n);
std::string racingunlockKey(int n);
std::string adunlockKey(int n);
std::string racingadunlockKey(int n);
std::string purchasedKey(int n);

}  // namespace ProgressKeys
