/*
 * Draws the progress logs of several hall folders into one gnuplot chart. plotRuns reads each log,
 * turns it into a data file with dataText, which takes its restart marks from restartRows, and
 * hands the files to the script of runsPlotScript. Work files lie in the working folder under
 * hidden names that hold the process id, and the picture is drawn under such a name too before it
 * becomes the chart.
 */
#include "hall/runs_plot.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <utility>

#include "base/text_file.h"
#include "hall/gnuplot_drawing.h"

namespace quillora {
namespace {

// A restart costs at least the start-up pause of three seconds; the row
// times are whole seconds.
constexpr double kRestartGap = 2;

// Seconds of a "2026-12-24T09:41:07" time on a scale of its own, or -1.
double secondsOf(const std::string& time) {
  std::tm parts{};
  if (std::sscanf(time.c_str(), "%d-%d-%dT%d:%d:%d", &parts.tm_year,
                  &parts.tm_mon, &parts.tm_mday, &parts.tm_hour, &parts.tm_min,
                  &parts.tm_sec) != 6) {
    return -1;
  }
  // tm counts years from 1900 and months from 0.
  parts.tm_year -= 1900;
  parts.tm_mon -= 1;
  // timegm takes the parts as UTC, so the machine's time zone plays no part; only differences
  // between two results mean anything here.
  return static_cast<double>(timegm(&parts));
}

// minutes, best score and 1 on a restart row; rows without a best are left
// out.
std::string dataText(const std::vector<ProgressRow>& rows) {
  const std::vector<std::size_t> restarts = restartRows(rows);
  std::string text;
  std::size_t nextRestart = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const bool restart =
        nextRestart < restarts.size() && restarts[nextRestart] == i;
    // Moves on before the row may be skipped below; otherwise a restart row without a best would
    // hold up all later marks.
    if (restart) ++nextRestart;
    if (!rows[i].bestScore) continue;
    char line[96];
    std::snprintf(line, sizeof line, "%.3f %.1f %d\n", rows[i].elapsed / 60,
                  *rows[i].bestScore, restart ? 1 : 0);
    text += line;
  }
  return text;
}

}  // namespace

// The first row has no row before it and is never a restart. From 09:01:15 at 135 s to 09:06:04 at
// 195 s the clock ran 289 s for 60 s of evolution; the 229 s left over exceed kRestartGap, so the
// later row is one.
std::vector<std::size_t> restartRows(const std::vector<ProgressRow>& rows) {
  std::vector<std::size_t> restarts;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const double before = secondsOf(rows[i - 1].time);
    const double now = secondsOf(rows[i].time);
    // An unreadable time rules out both pairs it belongs to.
    if (before < 0 || now < 0) continue;
    const double evolved = rows[i].elapsed - rows[i - 1].elapsed;
    if (now - before - evolved > kRestartGap) restarts.push_back(i);
  }
  return restarts;
}

// Needs a title for each data file and at least one file, as a plot command with nothing to plot
// is an error. With noenhanced, gnuplot prints an underscore in a folder's name as it is.
std::string runsPlotScript(const std::vector<std::string>& titles,
                           const std::vector<std::string>& dataFiles,
                           const std::string& png) {
  std::string script =
      "set terminal png size 1000,600 noenhanced\n"
      "set output " +
      gnuplotString(png) +
      "\n"
      "set title 'Quillora runs side by side'\n"
      "set xlabel 'minutes of evolution'\n"
      "set ylabel 'best benchmark score in the hall'\n"
      "set key left top\n"
      "set grid\n"
      "plot ";
  for (std::size_t i = 0; i < dataFiles.size(); ++i) {
    if (i > 0) script += ", \\\n     ";
    const std::string style = "linetype " + std::to_string(i + 1);
    // Each file is drawn twice in one linetype: as a line, then as points at its restarts. 1/0 is
    // undefined to gnuplot, which skips that point. Only the first file titles its points, so the
    // key shows "restarted" once.
    script += gnuplotString(dataFiles[i]) + " using 1:2 with lines " + style +
              " linewidth 2 title " + gnuplotString(titles[i]) + ", " +
              gnuplotString(dataFiles[i]) +
              " using 1:($3 > 0 ? $2 : 1/0) with points " + style +
              " pointtype 7 pointsize 1.5 " +
              (i == 0 ? "title 'restarted'" : "notitle");
  }
  return script + "\n";
}

RunsPlot plotRuns(Shell& shell, const std::vector<std::string>& dirs,
                  const std::string& png) {
  RunsPlot plot;
  const std::string stem = ".runs-" + std::to_string(::getpid());
  std::vector<std::string> titles;
  std::vector<std::string> dataFiles;
  for (const std::string& dir : dirs) {
    const std::vector<ProgressRow> rows = readProgress(dir);
    const auto scored = std::count_if(
        rows.begin(), rows.end(),
        [](const ProgressRow& row) { return row.bestScore.has_value(); });
    // Counts rows with a best, not all rows, since dataText leaves the others out.
    if (scored < 2) {
      const std::string log = dir + "/" + kProgressFileName;
      plot.leftOut.push_back(
          {dir, rows.empty()       ? log + " holds no rows"
                : rows.size() == 1 ? log + " holds one row, too few for a line"
                                   : log + " holds " + std::to_string(scored) +
                                         " rows with a best score, too few "
                                         "for a line"});
      continue;
    }
    // Numbered by the files made so far, so a folder left out leaves no gap.
    const std::string data =
        stem + "-" + std::to_string(dataFiles.size()) + ".dat";
    writeTextFile(data, dataText(rows));
    titles.push_back(dir);
    dataFiles.push_back(data);
  }
  const std::string script = stem + ".gp";
  const std::string drawing = stem + ".png";
  std::vector<std::string> made = dataFiles;
  made.push_back(script);
  made.push_back(drawing);
  // Lives until the return, so the work files last while gnuplot reads them.
  const WorkFiles work(std::move(made));
  if (!dataFiles.empty()) {
    writeTextFile(script, runsPlotScript(titles, dataFiles, drawing));
    plot.drawn = drawWithGnuplot(shell, script, drawing, png);
  }
  return plot;
}

}  // namespace quillora
