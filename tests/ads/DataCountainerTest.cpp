/*
 * Checks the reader of the advertising settings from two sides: the shipped file must be complete
 * and give no warnings, and a damaged file must still give usable defaults with a warning for each
 * problem. Both tests clear the log first, because they count its lines exactly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ads/DataCountainer.h"
#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "tests/support/temp_folder.h"

namespace {

// Accepts the 11-character prefix, 16 digits, a slash and 10 digits, 38 characters in all. The
// length is checked first, so the slash can be expected at index 27 and digits everywhere else
// after the prefix.
bool isAdmobUnitId(const std::string& id) {
  const std::string prefix = "ca-app-pub-";
  if (id.size() != prefix.size() + 16 + 1 + 10 || id.rfind(prefix, 0) != 0) return false;
  for (std::size_t i = prefix.size(); i < id.size(); ++i) {
    const bool slash = i == prefix.size() + 16;
    // The cast matters because isdigit is undefined for negative char values.
    if (slash ? id[i] != '/' : !std::isdigit(static_cast<unsigned char>(id[i]))) return false;
  }
  return true;
}

TEST(DataCountainerTest, ShippedSettingsHoldEveryIdentifierInItsFormatWithoutWarnings) {
  plat::Log::setEchoLevel(plat::LogLevel::error);
  plat::Log::clear();
  const AdSettings s = readAdSettings(plat::assetPath("settings.json"));
  EXPECT_EQ(plat::Log::count(), 0u);
  const DataCountainer& ids = s.commonIds;
  for (const std::string* id : {&ids.Priority_bannerAdmobID, &ids.Priority_interAdmobID,
                                &ids.bannerAdmobID, &ids.interAdmobID, &ids.rewardAdmobID,
                                &ids.appOpenAdmobID, &ids.mrecAdmobID, &ids.rewardedInterAdmobID})
    EXPECT_TRUE(isAdmobUnitId(*id)) << *id;
  for (const std::string* id :
       {&ids.bannerApplovinID, &ids.interApplovinID, &ids.rewardApplovinID, &ids.mrecApplovinID})
    EXPECT_FALSE(id->empty());
  EXPECT_FALSE(ids.maxSdkKey.empty());
  EXPECT_EQ(s.admobTestDeviceId.size(), 32u);
  EXPECT_EQ(s.applovinTestDeviceId.size(), 36u);
  // The test identifier must still equal the one a default-constructed object holds.
  EXPECT_EQ(ids.InterAdmobTestID, DataCountainer{}.InterAdmobTestID);
}

TEST(DataCountainerTest, MissingFieldsKeepDefaultsAndWarningsNameFileAndField) {
  plat::Log::setEchoLevel(plat::LogLevel::error);
  plat::Log::clear();
  const test_support::TempFolder folder;
  // A name other than settings.json shows that the warning prefix comes from the path given to the
  // reader.
  const auto path = folder.path() / "ads_ids_test.json";
  // The temporary stream closes at the end of this statement, so the text is on file before it is
  // read.
  std::ofstream(path) << R"({"interAdmobID": "ca-app-pub-1234567890123456/1234567890",
                             "bannerAdmobID": 7})";
  const AdSettings s = readAdSettings(path);
  EXPECT_EQ(s.commonIds.interAdmobID, "ca-app-pub-1234567890123456/1234567890");
  // A value of the wrong type is refused, not converted, so the field keeps its empty default.
  EXPECT_EQ(s.commonIds.bannerAdmobID, "");
  EXPECT_EQ(s.commonIds.maxSdkKey, "");
  bool namedBanner = false;
  for (const auto& line : plat::Log::linesSince(0)) {
    EXPECT_EQ(line.text.rfind("ads_ids_test.json: ", 0), 0u) << line.text;
    namedBanner |= line.text.find("bannerAdmobID is 7: must be a string") != std::string::npos;
  }
  EXPECT_TRUE(namedBanner);
  // Of the twelve identifiers one is valid and one is a number, leaving ten missing; with the key,
  // two devices and the bad value that makes 14.
  EXPECT_EQ(plat::Log::count(), 14u) << "ten ids, the key and two test devices missing, one bad";
}

}  // namespace
