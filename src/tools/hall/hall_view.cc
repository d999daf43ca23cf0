/*
 * Draws the ranked table and the chart on the console and acts on one key at a time. Each turn of
 * showHall reads the hall and the log afresh, draws them and waits in nextKey, so the screen
 * follows a hall that other processes change. The first entry is taken as the best, so the order
 * in which the store hands out entries matters here. An interrupt reaches the loop as an empty key
 * and ends it.
 */
#include "tools/hall/hall_view.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "base/number_text.h"
#include "base/text_file.h"
#include "platform/interrupts.h"
#include "tools/benchmark.h"
#include "tools/cell_tools.h"
#include "tools/hall/hall_store.h"
#include "tools/hall/progress_log.h"
#include "tools/hall/terminal_chart.h"

namespace quillora {
namespace {

constexpr int kWidth = 79;
constexpr int kDefaultRows = 25;
constexpr int kChartHeight = 8;
// Table rows kept even when the chart leaves no room for them.
constexpr int kMinimumTableRows = 3;
constexpr int kKeyWait = 100;

// The precisions cut a name to 18 and the found text to 19 bytes, so long ones cannot push the
// columns out of line. The widths must match those in hallTableHeading.
std::string tableRow(int rank, const HallEntry& entry) {
  char text[160];
  std::snprintf(text, sizeof text, "%3d %6.1f  %-18.18s %4d %6s  %-19.19s",
                rank, entry.score, entry.name.c_str(), entry.length,
                numberTextBare(entry.generation).c_str(), entry.found.c_str());
  return text;
}

// Returns the next key, or "" when an interrupt came first.
std::string nextKey(Console& console) {
  for (;;) {
    // Reading comes before the interrupt check, so a key that is already there is still returned.
    std::string key = console.readKey();
    if (!key.empty()) return key;
    if (interruptCount() > 0) return "";
    console.waitForInput(kKeyWait);
  }
}

// "Best 186.4: better than 140 of 163 set members", or "" when the best was
// measured against another set or the set has no member scores.
std::string standingLine(const std::vector<HallEntry>& entries,
                         const HallYardstick& yardstick) {
  if (entries.empty() || entries.front().against != yardstick.against()) {
    return "";
  }
  const std::string standing = yardstick.standing(entries.front().score);
  if (standing.empty()) return "";
  return "Best " + numberTextBare(entries.front().score) + ": " + standing;
}

void draw(Console& console, const std::string& dir,
          const std::vector<HallEntry>& entries,
          const std::vector<ProgressRow>& rows, int screenRows,
          const std::string& standing) {
  console.clear();
  std::string title = "Hall of fame in " + dir + "/";
  if (!entries.empty()) {
    title += ": " + std::to_string(entries.size()) + " warriors against " +
             entries.front().against;
  }
  console.print(title.substr(0, kWidth), true);
  if (entries.empty()) {
    console.print(kHallEmpty, true);
  } else {
    if (!standing.empty()) console.print(standing.substr(0, kWidth), true);
    console.print(hallTableHeading(), true);
    // Drawn before the table is printed, since its line count decides how many entries fit.
    const std::vector<std::string> chart =
        drawProgressChart(rows, kWidth, kChartHeight);
    // Title, standing, heading, a blank line, the chart and the keys.
    const int room = screenRows - 4 - (standing.empty() ? 0 : 1) -
                     static_cast<int>(chart.size());
    // With 25 screen rows, a standing line and a chart of 10 lines, room is 25 - 4 - 1 - 10 = 10
    // entries. On 12 rows it is -3, and the minimum of 3 applies. The outer min keeps the index
    // within a shorter hall.
    const int shown = std::min(static_cast<int>(entries.size()),
                               std::max(kMinimumTableRows, room));
    for (int i = 0; i < shown; ++i) {
      console.print(tableRow(i + 1, entries[static_cast<std::size_t>(i)]),
                    true);
    }
    console.print("", true);
    for (const std::string& line : chart) console.print(line, true);
  }
  console.print(kHallViewKeys);
}

}  // namespace

std::string hallTableHeading() {
  char text[160];
  std::snprintf(text, sizeof text, "%3s %6s  %-18s %4s %6s  %s", "#", "Score",
                "Name", "Len", "Gen", "Found");
  return text;
}

void showHall(const ProgramContext& ctx, Console& console, Shell& shell,
              const std::string& dir, const HallYardstick& yardstick) {
  const HallStore store(dir, 1);
  for (;;) {
    const std::vector<HallEntry> entries = store.entries();
    const int screenRows =
        console.rowCount() > 0 ? console.rowCount() : kDefaultRows;
    draw(console, dir, entries, readProgress(dir), screenRows,
         standingLine(entries, yardstick));
    const std::string key = nextKey(console);
    // A key of any length but one becomes NUL and so leaves the view. The cast is needed because
    // toupper is undefined for negative char values.
    const char letter =
        key.size() == 1 ? static_cast<char>(
                              std::toupper(static_cast<unsigned char>(key[0])))
                        : '\0';
    // An empty hall returns on B and L too, which keeps entries.front() below valid.
    if (entries.empty() || (letter != 'B' && letter != 'L')) return;
    const std::string best = dir + "/" + entries.front().fileName;
    // Another process sharing the hall may have dropped it meanwhile.
    if (!canOpenForReading(best)) continue;
    if (letter == 'B') {
      benchmarkFile(ctx, console, shell, best);
    } else {
      listFile(ctx, console, shell, best);
    }
  }
}

}  // namespace quillora
