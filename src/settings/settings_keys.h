// The table of settings keys: every key of the settings file with its kind
// and the Settings field it sets. The reader, the default writer and the
// tests find fields through it; keys match exactly, case included.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "settings/settings.h"

namespace quillora {

enum class SettingKind { kNumber, kYesNo, kText, kTokenTable };

struct SettingKey {
  std::string_view key;
  SettingKind kind;
  // Set for kNumber and kYesNo keys, null otherwise.
  float Settings::*number;
  // Set for kText and kTokenTable keys, null otherwise.
  std::string Settings::*text;
};

inline constexpr std::size_t kSettingKeyCount = 61;

// Every key, in the order of the record.
std::span<const SettingKey, kSettingKeyCount> settingKeys();

// Returns the entry whose key equals key exactly, or null iff there is none.
const SettingKey* findSettingKey(std::string_view key);

}  // namespace quillora
