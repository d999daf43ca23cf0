/*
 * Checks that names in the settings table are unique, that pointers agree with kinds, that no two
 * entries share a field and that lookup is exact. The tests walk settingKeys(), so a new entry is
 * covered without being listed here, apart from the counts by kind.
 */
#include "settings/settings_keys.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace quillora {
namespace {

TEST(SettingKeysTest, HoldsEveryKeyOnceWithItsKind) {
  std::map<SettingKind, int> kinds;
  std::set<std::string_view> names;
  for (const SettingKey& k : settingKeys()) {
    ++kinds[k.kind];
    EXPECT_TRUE(names.insert(k.key).second) << k.key;
    const bool numeric =
        k.kind == SettingKind::kNumber || k.kind == SettingKind::kYesNo;
    EXPECT_EQ(k.number != nullptr, numeric) << k.key;
    EXPECT_EQ(k.text != nullptr, !numeric) << k.key;
    // Comparing addresses proves that lookup returns this very entry and not another one with the
    // same name.
    EXPECT_EQ(findSettingKey(k.key), &k);
  }
  // The four counts add up to 61, the value of kSettingKeyCount, so adding a key means changing
  // both places.
  EXPECT_EQ(kinds[SettingKind::kNumber], 37);
  EXPECT_EQ(kinds[SettingKind::kYesNo], 6);
  EXPECT_EQ(kinds[SettingKind::kText], 14);
  EXPECT_EQ(kinds[SettingKind::kTokenTable], 4);
}

TEST(SettingKeysTest, NoTwoKeysShareAField) {
  for (const SettingKey& changed : settingKeys()) {
    Settings s;
    if (changed.number != nullptr) {
      s.*(changed.number) = -7;
    } else {
      s.*(changed.text) = "changed";
    }
    // If two entries shared a field, the value written through one would show up here as a lost
    // default in the other.
    for (const SettingKey& other : settingKeys()) {
      if (&other == &changed) continue;
      const Settings defaults;
      if (other.number != nullptr) {
        EXPECT_EQ(s.*(other.number), defaults.*(other.number))
            << changed.key << " changed " << other.key;
      } else {
        EXPECT_EQ(s.*(other.text), defaults.*(other.text))
            << changed.key << " changed " << other.key;
      }
    }
  }
}

TEST(SettingKeysTest, MatchesExactlyIncludingCase) {
  EXPECT_NE(findSettingKey("adrAmodes"), nullptr);
  EXPECT_EQ(findSettingKey("adramodes"), nullptr);
  EXPECT_EQ(findSettingKey("CoreSize"), nullptr);
  EXPECT_EQ(findSettingKey("coresize "), nullptr);
  EXPECT_EQ(findSettingKey(""), nullptr);
}

}  // namespace
}  // namespace quillora
