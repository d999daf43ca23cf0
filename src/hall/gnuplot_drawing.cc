/*
 * Runs gnuplot on a script and moves a finished picture into place.
 */
#include "hall/gnuplot_drawing.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace quillora {

std::string gnuplotString(const std::string& text) {
  std::string out = "'";
  for (const char c : text) {
    out += c;
    // Doubles a quote inside the string: it's becomes 'it''s'.
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

WorkFiles::~WorkFiles() {
  std::error_code ignored;
  for (const std::string& path : paths_) {
    std::filesystem::remove(path, ignored);
  }
}

bool drawWithGnuplot(Shell& shell, const std::string& script,
                     const std::string& drawing, const std::string& png) {
  shell.runQuietly("gnuplot " + quoteShellArgument(script));
  std::error_code error;
  // On failure file_size returns a huge value, not 0, so the error must be tested too.
  const bool drawn = std::filesystem::file_size(drawing, error) > 0 && !error;
  return drawn && std::rename(drawing.c_str(), png.c_str()) == 0;
}

}  // namespace quillora
