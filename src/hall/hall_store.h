// The hall of fame: a folder holding the best warriors a run has measured
// with the benchmark, each a copy of its own with a unique ;name and a
// ";hall" comment line telling its score and where it came from. File names
// sort by score, best first; the same program enters once; the folder keeps
// at most a given number of warriors and is shared safely between processes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillora {

inline constexpr std::string_view kHallLinePrefix = ";hall ";

// A measured warrior on its way into the hall.
struct HallCandidate {
  std::string text;     // the warrior as measured, already under hallName(key)
  std::string key;      // programKey of its program
  float score = 0;      // its benchmark score
  std::string against;  // the benchmark set, e.g. "nanotest/*.red, 250 rounds"
  long fights = 0;      // the run's fights when it was bred
  std::string found;    // local time it was measured, "2026-12-24T09:41:07"
  std::string cell;     // its cell's stem, e.g. "03_05"
  float generation = 0;
  std::string origin;
};

// A warrior in the hall as read back from its file.
struct HallEntry {
  std::string fileName;  // within the hall folder
  std::string key;
  std::string name;
  float score = 0;
  int length = 0;  // instructions
  float generation = 0;
  long fights = 0;
  std::string found;
  std::string cell;
  std::string origin;
  std::string against;
};

// The hall's ;name for a program key: the same in every process.
std::string hallName(const std::string& key);

// Returns text with its first ";name " line naming name (one is put after
// the first line when there is none) and with an ";author " line (author
// when there is none).
std::string renamedWarrior(std::string_view text, const std::string& name,
                           const std::string& author);

// The file name of a warrior with score and key: the score inverted into
// four digits, so that names sort best first, then the key.
std::string hallFileName(float score, const std::string& key);

// Returns the entry of a hall file, or nullopt iff the text holds no
// well-formed ";hall " line or the name is not a hall file name.
std::optional<HallEntry> parseHallEntry(const std::string& fileName,
                                        std::string_view text);

class HallStore {
 public:
  enum class Outcome {
    kEntered,
    kKnown,    // the same program is in the hall already
    kTooWeak,  // the hall is full of warriors at least as strong
    kFailed,   // the folder could not be locked or written
  };

  HallStore(std::string dir, int size);

  const std::string& dir() const { return dir_; }

  // Creates the folder when missing. Returns true iff it is a folder now.
  bool prepare() const;

  // The hall's warriors, best first (equal scores by file name). Files by
  // an entry's name that are not regular files or are larger than any
  // warrior can be are left out, and never count towards the size.
  std::vector<HallEntry> entries() const;

  // The files by an entry's name that entries() leaves out, each as
  // "<name> (<why>)".
  std::vector<std::string> leftOut() const;

  // Enters a candidate unless the same program is there or the hall is full
  // of stronger or equal ones; then drops the weakest beyond the size. The
  // candidate's file holds its text with a ";hall " line after ";author".
  Outcome enter(const HallCandidate& candidate) const;

 private:
  std::vector<HallEntry> entriesUnlocked() const;

  std::string dir_;
  int size_;
};

}  // namespace quillora
