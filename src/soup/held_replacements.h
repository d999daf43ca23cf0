// Whole-file replacements of soup files held back for a moment, so that an
// evolution run can make them while the simulator fights the next battle
// instead of between battles.
#pragma once

#include <string>
#include <vector>

namespace quillora {

class HeldReplacements {
 public:
  // The error a replacement throws when it fails.
  enum class Failure { kFileError, kGeneralError };

  // Holds the replacement of path with content through tempPath, as
  // replaceFileAtomically makes it.
  void add(std::string path, std::string tempPath, std::string content,
           Failure failure);

  // True iff a held replacement is for path.
  bool holds(const std::string& path) const;

  // Makes the held replacements in the order they were added and forgets
  // them. The first that fails is forgotten with those after it and throws
  // its error (FileError or GeneralError); its file is left as it was.
  void complete();

  // As complete, but a failure ends it quietly: for the way out of a run
  // that is already ending on an error.
  void completeQuietly() noexcept;

 private:
  struct Replacement {
    std::string path;
    std::string tempPath;
    std::string content;
    Failure failure;
  };
  std::vector<Replacement> held_;
};

// Adds the replacement to held, or makes it now when held is null (failing
// with FileError, as replaceFileAtomically does, whatever failure says).
void replaceNowOrHold(HeldReplacements* held, const std::string& path,
                      const std::string& tempPath, std::string content,
                      HeldReplacements::Failure failure);

}  // namespace quillora
