#include "tools/hall/hall_plot.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "tools/hall/hall_folder.h"
#include "tools/hall/progress_log.h"

namespace quillora {
namespace {

// text as a gnuplot string in single quotes.
std::string quoted(const std::string& text) {
  std::string out = "'";
  for (const char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

std::string plotScript(const std::string& csv, const std::string& png) {
  return "set terminal png size 1000,600\n"
         "set output " +
         quoted(png) +
         "\n"
         "set datafile separator ','\n"
         "set title 'Quillora hall of fame'\n"
         "set xlabel 'minutes of evolution'\n"
         "set ylabel 'benchmark score (points per 100 rounds)'\n"
         "set key left top\n"
         "set grid\n"
         "plot " +
         quoted(csv) +
         " skip 1 using ($2/60):5 with lines linewidth 2 title 'best in "
         "hall', " +
         quoted(csv) +
         " skip 1 using ($2/60):7 with linespoints title 'mean of the "
         "minute''s sample'\n";
}

// Removes its files when it goes, also when the shell throws.
class WorkFiles {
 public:
  explicit WorkFiles(std::vector<std::string> paths)
      : paths_(std::move(paths)) {}
  WorkFiles(const WorkFiles&) = delete;
  WorkFiles& operator=(const WorkFiles&) = delete;
  ~WorkFiles() {
    std::error_code ignored;
    for (const std::string& path : paths_) {
      std::filesystem::remove(path, ignored);
    }
  }

 private:
  std::vector<std::string> paths_;
};

}  // namespace

bool plotProgress(Shell& shell, const std::string& dir) {
  if (!lastProgressRow(dir)) return false;
  const std::string stem = ".plot-" + std::to_string(::getpid());
  const std::string script = stem + ".gp";
  const std::string png = dir + "/" + stem + ".png";
  const WorkFiles made({dir + "/" + script, png});
  if (!writeHallFile(dir, script,
                     plotScript(dir + "/" + kProgressFileName, png))) {
    return false;
  }
  shell.runQuietly("gnuplot " + quoteShellArgument(dir + "/" + script));
  std::error_code error;
  const bool drawn = std::filesystem::file_size(png, error) > 0 && !error;
  return drawn &&
         std::rename(png.c_str(), (dir + "/" + kProgressChartName).c_str()) ==
             0;
}

}  // namespace quillora
