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

// Far more points than the chart's 1000 pixels tell apart.
constexpr std::size_t kChartRows = 4000;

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
  // A sample of a long log draws the same chart as the whole would, in a
  // time and memory that do not grow with it.
  const std::vector<ProgressRow> rows = progressSample(dir, kChartRows);
  if (rows.empty()) return false;
  std::string data = std::string(kProgressHeader) + "\n";
  for (const ProgressRow& row : rows) data += progressLine(row);
  const std::string stem = ".plot-" + std::to_string(::getpid());
  const std::string script = stem + ".gp";
  const std::string csv = stem + ".csv";
  const std::string png = dir + "/" + stem + ".png";
  const WorkFiles made({dir + "/" + script, dir + "/" + csv, png});
  if (!writeHallFile(dir, csv, data) ||
      !writeHallFile(dir, script, plotScript(dir + "/" + csv, png))) {
    return false;
  }
  shell.runQuietly("gnuplot " + quoteShellArgument(dir + "/" + script));
  std::error_code error;
  const bool drawn = std::filesystem::file_size(png, error) > 0 && !error;
  return drawn && std::rename(png.c_str(),
                              (dir + "/" + kProgressChartName).c_str()) == 0;
}

}  // namespace quillora
