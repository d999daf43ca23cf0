/*
 * Binds the textual name of a setting to the Settings member that stores it, through one constant
 * table of pointers to members. A caller either walks the table with settingKeys() or looks up one
 * name with findSettingKey(), then applies the non-null pointer to a Settings object, as in
 * s.*(entry->number). The table is built at compile time and never changes, so both functions
 * refer to the same storage and can be called in any order.
 */
#include "settings/settings_keys.h"

#include <algorithm>
#include <array>

namespace quillora {
namespace {

// An entry gives name, kind, number pointer and text pointer, with exactly one pointer set. Yes/no
// settings live in float fields and token tables in strings, so the kind is what tells them apart
// from plain numbers and texts. The array length comes from kSettingKeyCount: one entry too many
// fails to compile, while one too few compiles and leaves a last entry with an empty name and two
// null pointers. Change the count together with the table.
constexpr std::array<SettingKey, kSettingKeyCount> kKeys = {{
    {"pmars", SettingKind::kText, nullptr, &Settings::pmars},
    {"coresize", SettingKind::kNumber, &Settings::coresize, nullptr},
    {"processes", SettingKind::kNumber, &Settings::processes, nullptr},
    {"cycles", SettingKind::kNumber, &Settings::cycles, nullptr},
    {"rounds", SettingKind::kNumber, &Settings::rounds, nullptr},
    {"maxpmlen", SettingKind::kNumber, &Settings::maxpmlen, nullptr},
    {"maxlen", SettingKind::kNumber, &Settings::maxlen, nullptr},
    {"doublefixed", SettingKind::kYesNo, &Settings::doublefixed, nullptr},
    {"soupdir", SettingKind::kText, nullptr, &Settings::soupdir},
    {"deletefile", SettingKind::kText, nullptr, &Settings::deletefile},
    {"tempbase", SettingKind::kText, nullptr, &Settings::tempbase},
    {"redcodeline", SettingKind::kText, nullptr, &Settings::redcodeline},
    {"authorline", SettingKind::kText, nullptr, &Settings::authorline},
    {"versionline", SettingKind::kText, nullptr, &Settings::versionline},
    {"minstartsize", SettingKind::kNumber, &Settings::minstartsize, nullptr},
    {"testnew", SettingKind::kYesNo, &Settings::testnew, nullptr},
    {"testwarrior", SettingKind::kText, nullptr, &Settings::testwarrior},
    {"mintestscore", SettingKind::kNumber, &Settings::mintestscore, nullptr},
    {"xsize", SettingKind::kNumber, &Settings::xsize, nullptr},
    {"ysize", SettingKind::kNumber, &Settings::ysize, nullptr},
    {"displaysoup", SettingKind::kYesNo, &Settings::displaysoup, nullptr},
    {"screenlines", SettingKind::kNumber, &Settings::screenlines, nullptr},
    {"colormethod", SettingKind::kNumber, &Settings::colormethod, nullptr},
    {"colorshift", SettingKind::kNumber, &Settings::colorshift, nullptr},
    {"textcolor", SettingKind::kNumber, &Settings::textcolor, nullptr},
    {"pmarsv", SettingKind::kText, nullptr, &Settings::pmarsv},
    {"vparms", SettingKind::kText, nullptr, &Settings::vparms},
    {"listprog", SettingKind::kText, nullptr, &Settings::listprog},
    {"benchdir", SettingKind::kText, nullptr, &Settings::benchdir},
    {"benchmask", SettingKind::kText, nullptr, &Settings::benchmask},
    {"benchrounds", SettingKind::kNumber, &Settings::benchrounds, nullptr},
    {"benchfixed", SettingKind::kYesNo, &Settings::benchfixed, nullptr},
    {"benchprog", SettingKind::kText, nullptr, &Settings::benchprog},
    {"instructions", SettingKind::kTokenTable, nullptr,
     &Settings::instructions},
    {"modifiers", SettingKind::kTokenTable, nullptr, &Settings::modifiers},
    {"adrAmodes", SettingKind::kTokenTable, nullptr, &Settings::adrAmodes},
    {"adrBmodes", SettingKind::kTokenTable, nullptr, &Settings::adrBmodes},
    {"deletechance", SettingKind::kNumber, &Settings::deletechance, nullptr},
    {"insertchance", SettingKind::kNumber, &Settings::insertchance, nullptr},
    {"duplinechance", SettingKind::kNumber, &Settings::duplinechance, nullptr},
    {"instchance", SettingKind::kNumber, &Settings::instchance, nullptr},
    {"modchance", SettingKind::kNumber, &Settings::modchance, nullptr},
    {"modeAchance", SettingKind::kNumber, &Settings::modeAchance, nullptr},
    {"dataAchance", SettingKind::kNumber, &Settings::dataAchance, nullptr},
    {"dataAincdec", SettingKind::kNumber, &Settings::dataAincdec, nullptr},
    {"dataAsmall", SettingKind::kNumber, &Settings::dataAsmall, nullptr},
    {"modeBchance", SettingKind::kNumber, &Settings::modeBchance, nullptr},
    {"dataBchance", SettingKind::kNumber, &Settings::dataBchance, nullptr},
    {"dataBincdec", SettingKind::kNumber, &Settings::dataBincdec, nullptr},
    {"dataBsmall", SettingKind::kNumber, &Settings::dataBsmall, nullptr},
    {"endchance", SettingKind::kNumber, &Settings::endchance, nullptr},
    {"endincdec", SettingKind::kNumber, &Settings::endincdec, nullptr},
    {"end0chance", SettingKind::kNumber, &Settings::end0chance, nullptr},
    {"crossmode", SettingKind::kNumber, &Settings::crossmode, nullptr},
    {"attraction", SettingKind::kYesNo, &Settings::attraction, nullptr},
    {"flipstart", SettingKind::kNumber, &Settings::flipstart, nullptr},
    {"flipitemchance", SettingKind::kNumber, &Settings::flipitemchance,
     nullptr},
    {"fliplinechance", SettingKind::kNumber, &Settings::fliplinechance,
     nullptr},
    {"randomspecies", SettingKind::kYesNo, &Settings::randomspecies, nullptr},
    {"randomtagrange", SettingKind::kNumber, &Settings::randomtagrange,
     nullptr},
    {"specieschanges", SettingKind::kNumber, &Settings::specieschanges,
     nullptr},
}};

}  // namespace

// The span covers kKeys itself without copying it, and its fixed extent must equal the array's
// length for the conversion to compile. The table has static storage, so pointers to its entries
// stay valid for the whole run.
std::span<const SettingKey, kSettingKeyCount> settingKeys() { return kKeys; }

const SettingKey* findSettingKey(std::string_view key) {
  // This is a linear scan over whole names, so the first of two equal names would win and hide the
  // second. Nothing is trimmed or case-folded: "coresize" finds its entry, while "coresize " runs
  // to the end.
  const auto it =
      std::find_if(kKeys.begin(), kKeys.end(),
                   [key](const SettingKey& k) { return k.key == key; });
  // The result points into the table, so it equals the address met when walking settingKeys(). An
  // unknown name gives null, which callers must rule out before using the entry.
  return it == kKeys.end() ? nullptr : &*it;
}

}  // namespace quillora
