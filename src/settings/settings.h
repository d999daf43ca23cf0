// The program-wide settings record: one field per settings-file key, named
// exactly as the key, holding the built-in defaults until the settings file
// is read. Numbers are single-precision reals; yes/no settings hold 1 or 0.
#pragma once

#include <string>

namespace quillora {

inline constexpr const char* kVersionText = "1.1a";
inline constexpr const char* kSettingsFileName = "quillora.ini";
// Joins a directory setting and a file name on this platform.
inline constexpr const char* kPathSeparator = "/";

struct Settings {
  // pmars parameters
  std::string pmars = "pmars";
  float coresize = 80;
  float processes = 80;
  float cycles = 800;
  float rounds = 100;
  float maxpmlen = 0;
  float maxlen = 5;
  float doublefixed = 0;

  // file/start parameters
  std::string soupdir = "soup";
  std::string deletefile = "DeleteMe";
  std::string tempbase = "qltemp";
  std::string redcodeline = "redcode";
  std::string authorline = "anonymous";
  std::string versionline = std::string("Quillora ") + kVersionText;
  float minstartsize = 1;
  float testnew = 0;
  std::string testwarrior = "test.red";
  float mintestscore = 150;

  // soup/display/benchmark parameters
  float xsize = 77;
  float ysize = 21;
  float displaysoup = 1;
  float screenlines = 0;
  float colormethod = 2;
  float colorshift = 0;
  float textcolor = 2;
  std::string pmarsv = "pmarsv";
  std::string vparms = "-v 564";
  std::string listprog;
  std::string benchdir = "nanotest";
  std::string benchmask = "*.red";
  float benchrounds = 250;
  float benchfixed = 1;
  std::string benchprog;

  // OpcodeTables: fixed-width tokens, each ending in a space.
  std::string instructions =
      "spl spl spl spl spl spl spl "
      "mov mov mov mov mov mov mov mov "
      "djn djn djn djn dat jmp jmn jmz "
      "sne seq add sub mul div mod ";
  std::string modifiers = "i  i  i  f  x  a  b  ab ba ";
  std::string adrAmodes = "# $ @ * < > { } ";
  std::string adrBmodes = "# $ @ * < > { } ";

  // mutation parameters
  float deletechance = 0.02f;
  float insertchance = 0.02f;
  float duplinechance = 0.1f;
  float instchance = 0.02f;
  float modchance = 0.03f;
  float modeAchance = 0.03f;
  float dataAchance = 0.05f;
  float dataAincdec = 0.5f;
  float dataAsmall = 0.3f;
  float modeBchance = 0.03f;
  float dataBchance = 0.05f;
  float dataBincdec = 0.5f;
  float dataBsmall = 0.3f;
  float endchance = 0.05f;
  float endincdec = 0.5f;
  float end0chance = 0.5f;

  // crossover/species parameters
  float crossmode = 1;
  float attraction = 1;
  float flipstart = 0.5f;
  float flipitemchance = 0.07f;
  float fliplinechance = 0.25f;
  float randomspecies = 0;
  float randomtagrange = 20;
  float specieschanges = 5;

  bool operator==(const Settings&) const = default;
};

}  // namespace quillora
