// What the hall's two charts share: gnuplot's quoting, the work files a
// drawing leaves, and the step that runs gnuplot and puts its picture in
// place whole.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/shell.h"

namespace quillora {

// text as a gnuplot string in single quotes.
std::string gnuplotString(const std::string& text);

// Removes its files when it goes, also when the shell throws.
class WorkFiles {
 public:
  explicit WorkFiles(std::vector<std::string> paths)
      : paths_(std::move(paths)) {}
  WorkFiles(const WorkFiles&) = delete;
  WorkFiles& operator=(const WorkFiles&) = delete;
  ~WorkFiles();

 private:
  std::vector<std::string> paths_;
};

// Runs gnuplot on script, which draws into drawing, and renames a drawing
// that is not empty to png. Returns true iff png was replaced.
bool drawWithGnuplot(Shell& shell, const std::string& script,
                     const std::string& drawing, const std::string& png);

}  // namespace quillora
