/*
 * Loads the settings record from its INI file, or creates that file from the record when it does
 * not exist. readSettings() opens the path first: a missing file leads to
 * writeDefaultSettingsFile(), while an existing one is read whole and handed to
 * applySettingsText(), which updates only settings whose keys appear. Both directions reach the
 * fields through the entries that findSettingKey() returns, whose kind decides how a value is
 * parsed or printed. The written text follows kLayout line by line, so the order and comments of a
 * new file are set there.
 */
#include "settings/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "base/errors.h"
#include "base/number_text.h"
#include "base/text_file.h"
#include "settings/settings_keys.h"

namespace quillora {
namespace {

// One line of the default file after its first: a setting line (key and the
// fixed comment that follows the value) or, with an empty key, a fixed line.
struct LayoutLine {
  std::string_view key;
  std::string_view text;
};

// The order here is the order in the file. The spaces that open a comment line it up behind the
// default value; a longer value pushes its comment to the right.
constexpr std::array<LayoutLine, 71> kLayout = {{
    {"", "; pmars parameters..."},
    {"pmars", "          ;path\\name of pmars binary"},
    {"coresize", "             ;size of core"},
    {"processes", "             ;how many processes are allowed"},
    {"cycles", "            ;how many cycles to run per round"},
    {"rounds", "            ;how many rounds to run per battle"},
    {"maxlen", "              ;maximum evolved warrior length"},
    {"maxpmlen", "              ;-l -d numbers (0=same as maxlen)"},
    {"doublefixed", "            ;if yes then do double-fixed battles"},
    {"", "; file/start parameters..."},
    {"soupdir", "           ;name of directory to put warriors in"},
    {"deletefile", "       ;name of file to delete to stop"},
    {"tempbase", "         ;base name for temp files"},
    {"redcodeline", "        ;redcode comment line"},
    {"authorline", "      ;author comment line"},
    {"versionline", "  ;strategy Evolved by line (use to track parms)"},
    {"minstartsize", "              ;minimum instructions for new warriors"},
    {"testnew", "            ;if yes test new warriors"},
    {"testwarrior", "       ;name of warrior to test new warriors against"},
    {"mintestscore", "            ;minimum score to pass the new warrior"},
    {"", "; soup/display/benchmark parameters..."},
    {"xsize", "             ;number of warriors in X-dimension"},
    {"ysize", "             ;number of warriors in Y-dimension"},
    {"displaysoup",
     "            ;if yes then show the soup and user interface"},
    {"screenlines", "              ;number of lines for listings (0=auto)"},
    {"colormethod", "              ;0=color by size 1=by origin 2=by species"},
    {"colorshift", "              ;to offset colors if needed"},
    {"textcolor", "              ;color used for border and stat text"},
    {"pmarsv", "         ;path\\name of pmarsv program"},
    {"vparms", "         ;rounds and display parms for pmarsv"},
    {"listprog", "               ;path\\name of external list program"},
    {"benchdir", "       ;directory containing test warriors"},
    {"benchmask", "          ;filemask for benchmark warriors"},
    {"benchrounds", "            ;number of rounds for benchmark battles"},
    {"benchfixed", "            ;if yes then use fixed sequence for benchmark"},
    {"benchprog", "               ;path\\name of external benchmark program"},
    {"", "; redcode strings... maintain field structure..."},
    {"", "instructions    spl spl spl spl spl spl spl spl"},
    {"", "instructions    mov mov mov mov mov mov mov mov"},
    {"", "instructions    djn djn djn djn dat jmp jmn jmz"},
    {"", "instructions    sne seq add sub mul div mod"},
    {"", "modifiers       i  i  i  f  x  a  b  ab ba"},
    {"", "adrAmodes       # $ @ * < > { }"},
    {"", "adrBmodes       # $ @ * < > { }"},
    {"", "; mutation parameters..."},
    {"deletechance", "           ;chance of deleting a line"},
    {"insertchance", "           ;chance of inserting a line"},
    {"duplinechance", "            ;chance of inserted line being previous"},
    {"instchance", "           ;chance of changing an instruction"},
    {"modchance", "           ;chance of changing a modifier"},
    {"modeAchance", "           ;chance of changing A-field mode"},
    {"dataAchance", "           ;chance of changing A-field data"},
    {"dataAincdec", "            ;chance of inc/dec A-field data"},
    {"dataAsmall", "            ;chance of using small A-field number"},
    {"modeBchance", "           ;chance of changing B-field mode"},
    {"dataBchance", "           ;chance of changing B-field data"},
    {"dataBincdec", "            ;chance of inc/dec B-field data"},
    {"dataBsmall", "            ;chance of using small B-field number"},
    {"endchance", "           ;chance of changing end number"},
    {"endincdec", "            ;chance of inc/dec end number"},
    {"end0chance", "            ;chance of using end 0"},
    {"", "; crossover/species parameters..."},
    {"crossmode", "              ;0=none 1=species 2=origin 3=size 4=any"},
    {"attraction", "            ;if yes pick surrounding mate with most wins"},
    {"flipstart", "            ;chance of starting with winning warrior"},
    {"flipitemchance", "           ;chance of flipping per item"},
    {"fliplinechance", "           ;chance of flipping per line"},
    {"randomspecies",
     "            ;if yes then use random numbers for species tag"},
    {"randomtagrange",
     "             ;range of each number in random species tags"},
    {"specieschanges",
     "              ;percent instruction changes for same species"},
    {"", "; end of parameters"},
}};

// numberText() puts a sign space before the number, so number keys are padded one column less.
// Either way the value starts in column 17, as with "coresize" padded to 15 and followed by " 80".
constexpr std::size_t kNumberKeyWidth = 15;
constexpr std::size_t kOtherKeyWidth = 16;

std::string padded(std::string_view key, std::size_t width) {
  std::string out(key);
  if (out.size() < width) out.append(width - out.size(), ' ');
  return out;
}

std::string settingLineText(const Settings& settings, const LayoutLine& line) {
  const SettingKey* entry = findSettingKey(line.key);
  // A key in kLayout that the key table lacks stops the writing, so the two must be kept in step.
  if (entry == nullptr) throw GeneralError{};
  switch (entry->kind) {
    case SettingKind::kNumber:
      return padded(line.key, kNumberKeyWidth) +
             numberText(settings.*(entry->number)) + std::string(line.text);
    case SettingKind::kYesNo:
      // "no " is as wide as "yes", which keeps the comment in its column.
      return padded(line.key, kOtherKeyWidth) +
             (settings.*(entry->number) != 0 ? "yes" : "no ") +
             std::string(line.text);
    case SettingKind::kText:
    case SettingKind::kTokenTable:
      break;
  }
  return padded(line.key, kOtherKeyWidth) + settings.*(entry->text) +
         std::string(line.text);
}

// Far larger than any settings file, even one with very long token tables.
constexpr std::size_t kMaxSettingsFileBytes = std::size_t{64} << 20;

// Opens path for reading. Returns -1 iff nothing of that name exists; throws
// FileError when something exists that cannot be read as a regular file of
// at most kMaxSettingsFileBytes (a directory, a dangling link, a pipe, no
// permission, a file far too large). Never blocks.
int openExistingSettingsFile(const std::string& path) {
  // O_NONBLOCK keeps the open from hanging on a pipe that has no writer; the file type check below
  // then refuses it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // Built before lstat(), which may overwrite errno.
    const FileError error = fileErrorFromErrno(path);
    struct stat linkStat;
    // open() also reports ENOENT for a link whose target is gone. lstat() looks at the link itself
    // and succeeds then, so the error is thrown and no default file is written through the link.
    if (errno == ENOENT && ::lstat(path.c_str(), &linkStat) != 0 &&
        errno == ENOENT) {
      return -1;
    }
    throw error;
  }
  struct stat st {};
  // Checked on the open descriptor, so the file examined is the one that is read, even if the path
  // is replaced meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<std::size_t>(st.st_size) > kMaxSettingsFileBytes) {
    ::close(fd);
    throw FileError{path, S_ISREG(st.st_mode) ? "too large for a settings file"
                                              : "not a regular file"};
  }
  return fd;
}

// Reads the rest of fd and closes it. Throws FileError on a read error or
// when the file has grown past kMaxSettingsFileBytes.
std::string readAndClose(int fd, const std::string& path) {
  std::string content;
  std::array<char, 65536> buffer;
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      // Taken before close(), which may change errno.
      const FileError error = fileErrorFromErrno(path);
      ::close(fd);
      throw error;
    }
    if (n == 0) break;
    content.append(buffer.data(), static_cast<std::size_t>(n));
    // Checked after each chunk, since the file may grow after fstat(); content can pass the limit
    // by at most one buffer of 65536 bytes.
    if (content.size() > kMaxSettingsFileBytes) {
      ::close(fd);
      throw FileError{path, "too large for a settings file"};
    }
  }
  ::close(fd);
  return content;
}

}  // namespace

// Cuts the line at the first semicolon, so a value cannot contain one, then splits at the first
// space; a tab does not split. "coresize   80  ;size of core" gives "coresize" and "80", and a
// line that is all comment gives two empty strings. The result points into the text of line, which
// must outlive it.
SettingLine parseSettingLine(std::string_view line) {
  const std::size_t comment = line.find(';');
  if (comment != std::string_view::npos) line = line.substr(0, comment);
  line = trimSpaces(line);
  const std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return {line, {}};
  return {line.substr(0, space), trimLeadingSpaces(line.substr(space + 1))};
}

// Applies the lines in order, so for numbers, yes/no and text the last line of a key wins, while a
// setting without a line keeps its value. Unknown keys are passed over, and numbers are stored
// without a range check.
void applySettingsText(std::string_view text, Settings& settings) {
  std::array<bool, kSettingKeyCount> tableStarted{};
  const auto keys = settingKeys();
  LineCursor cursor(text);
  std::string_view line;
  while (cursor.next(line)) {
    const SettingLine pair = parseSettingLine(line);
    const SettingKey* entry = findSettingKey(pair.key);
    if (entry == nullptr) continue;
    switch (entry->kind) {
      case SettingKind::kNumber:
        settings.*(entry->number) = readNumber(pair.value);
        break;
      case SettingKind::kYesNo:
        // Anything but yes, in whatever case, counts as no, an empty value included.
        settings.*(entry->number) = toLower(pair.value) == "yes" ? 1.0f : 0.0f;
        break;
      case SettingKind::kText:
        settings.*(entry->text) = std::string(pair.value);
        break;
      case SettingKind::kTokenTable: {
        std::string& table = settings.*(entry->text);
        // The entry's place in the key table is the index, which needs findSettingKey() to return
        // a pointer into the array of settingKeys().
        bool& started =
            tableStarted[static_cast<std::size_t>(entry - keys.data())];
        // The first line replaces the default table and later ones add to it: "sne seq" and then
        // "add sub" give "sne seq add sub ".
        if (!started) {
          started = true;
          table.clear();
        }
        table.append(pair.value);
        // Puts back the separator that trimming removed. computeTokenCounts() divides the length
        // by the token width, so without it the last token would not count: "sne seq" has 7
        // characters, and 7 / 4 is 1.
        table += ' ';
        break;
      }
    }
  }
}

void readSettings(Settings& settings, Console& console) {
  readSettings(settings, console, kSettingsFileName);
}

void readSettings(Settings& settings, Console& console,
                  const std::string& path) {
  const int fd = openExistingSettingsFile(path);
  if (fd < 0) {
    writeDefaultSettingsFile(settings, console, path);
    return;
  }
  // Left without a line end; the coresize printed below completes the line.
  console.print("Reading INI file... ");
  // The file is read whole before a setting changes, so a read error leaves them all untouched.
  applySettingsText(readAndClose(fd, path), settings);
  console.print("coresize=" + numberTextBare(settings.coresize), true);
}

std::string defaultSettingsFileText(const Settings& settings) {
  std::string text = std::string("; This is the settings file for Quillora ") +
                     kVersionText + std::string(kLineEnd);
  for (const LayoutLine& line : kLayout) {
    text += line.key.empty() ? std::string(line.text)
                             : settingLineText(settings, line);
    text += kLineEnd;
  }
  return text;
}

void writeDefaultSettingsFile(const Settings& settings, Console& console) {
  writeDefaultSettingsFile(settings, console, kSettingsFileName);
}

void writeDefaultSettingsFile(const Settings& settings, Console& console,
                              const std::string& path) {
  // Printed before the write, so it appears even when writing fails.
  console.print("Creating default INI file (coresize=" +
                    numberTextBare(settings.coresize) + ")",
                true);
  writeTextFile(path, defaultSettingsFileText(settings));
}

}  // namespace quillora
