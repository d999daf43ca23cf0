/*
 * Draws a hall's progress log as a picture and finds out beforehand whether that can work.
 * plotProgress samples the log, writes the sample and a gnuplot script into the folder as work
 * files, and has drawWithGnuplot make the chart from them. The remaining functions choose the
 * folder and report what stands in the way.
 */
#include "hall/hall_plot.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "hall/gnuplot_drawing.h"
#include "hall/hall_folder.h"
#include "hall/progress_log.h"

namespace quillora {
namespace {

// Far more points than the chart's 1000 pixels tell apart.
constexpr std::size_t kChartRows = 4000;

// The column numbers must match the order in which progressLine writes its fields; "skip 1" passes
// over the header line. Both paths go through gnuplotString because they become part of the
// script's text. A doubled quote stands for one inside gnuplot's single quotes.
std::string plotScript(const std::string& csv, const std::string& png) {
  return "set terminal png size 1000,600\n"
         "set output " +
         gnuplotString(png) +
         "\n"
         "set datafile separator ','\n"
         "set title 'Quillora hall of fame'\n"
         "set xlabel 'minutes of evolution'\n"
         "set ylabel 'benchmark score (points per 100 rounds)'\n"
         "set key left top\n"
         "set grid\n"
         "plot " +
         gnuplotString(csv) +
         " skip 1 using ($2/60):5 with lines linewidth 2 title 'best in "
         "hall', " +
         gnuplotString(csv) +
         " skip 1 using ($2/60):7 with linespoints title 'mean of the "
         "minute''s sample'\n";
}

}  // namespace

std::string hallFilesProblem(const std::string& dir) {
  return hallFolderProblem(dir, {kProgressFileName, kProgressChartName});
}

std::string plotHallFolder(const std::string& dir) {
  std::error_code ignored;
  const std::string hall = dir + "/hall";
  // A progress log in dir settles it, even when dir also has a hall/ in it. A hall that is a
  // symbolic link is not followed and so does not count.
  if (!std::filesystem::exists(dir + "/" + kProgressFileName, ignored) &&
      std::filesystem::is_directory(std::filesystem::symlink_status(hall))) {
    return hall;
  }
  return dir;
}

std::string hallChartProblem(const std::string& dir) {
  std::error_code ignored;
  // Asked before hallFilesProblem, which makes a missing folder: a mistyped path would otherwise
  // become a new, empty hall.
  if (!std::filesystem::exists(std::filesystem::symlink_status(dir, ignored))) {
    return "there is no folder " + dir;
  }
  return hallFilesProblem(dir);
}

bool plotProgress(Shell& shell, const std::string& dir) {
  // A sample of a long log draws the same chart as the whole would, in a
  // time and memory that do not grow with it.
  const std::vector<ProgressRow> rows = progressSample(dir, kChartRows);
  if (rows.empty()) return false;
  std::string data = std::string(kProgressHeader) + "\n";
  for (const ProgressRow& row : rows) data += progressLine(row);
  // The process id keeps two processes that draw in the same folder off each other's work files.
  const std::string stem = ".plot-" + std::to_string(::getpid());
  const std::string script = stem + ".gp";
  const std::string csv = stem + ".csv";
  const std::string png = dir + "/" + stem + ".png";
  const WorkFiles made({dir + "/" + script, dir + "/" + csv, png});
  if (!writeHallFile(dir, csv, data) ||
      !writeHallFile(dir, script, plotScript(dir + "/" + csv, png))) {
    return false;
  }
  return drawWithGnuplot(shell, dir + "/" + script, png,
                         dir + "/" + kProgressChartName);
}

}  // namespace quillora
