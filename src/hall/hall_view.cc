#include "hall/hall_view.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "base/number_text.h"
#include "base/text_file.h"
#include "hall/hall_store.h"
#include "hall/progress_log.h"
#include "hall/terminal_chart.h"
#include "hall/warrior_export.h"
#include "platform/interrupts.h"
#include "tools/benchmark.h"
#include "tools/cell_tools.h"

namespace quillora {
namespace {

// On a screen of 80 columns; a wider one gives the view its whole width but
// the last column.
constexpr int kWidth = 79;
constexpr int kDefaultRows = 25;
constexpr int kChartHeight = 8;
constexpr int kMinimumTableRows = 3;
constexpr int kKeyWait = 100;
// The character chart is at most a screen wide: a sample of a long log draws
// it as the whole would.
constexpr std::size_t kViewRows = 2000;

// The table's columns; a screen this wide has room for the names too.
constexpr int kWideView = 100;

// otherSet: the score was measured against another set than the title's,
// marked with a "*" after it.
std::string tableRow(int rank, const HallEntry& entry, bool wide,
                     bool otherSet) {
  char text[200];
  std::snprintf(text, sizeof text, "%3d %6.1f%c %-21.21s %4d %6s  %-19.19s",
                rank, entry.score, otherSet ? '*' : ' ', entry.fileName.c_str(),
                entry.length, numberTextBare(entry.generation).c_str(),
                entry.found.c_str());
  std::string row = text;
  if (wide) row += "  " + entry.name;
  return row;
}

// Returns the next key, or "" when an interrupt came first.
std::string nextKey(Console& console) {
  for (;;) {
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

struct View {
  int width = kWidth;
  int screenRows = kDefaultRows;
  std::size_t selected = 0;
  std::string message;   // in place of the keys until the next key
  std::string standing;  // the best's standing, "" for none
};

void draw(Console& console, const std::string& dir,
          const std::vector<HallEntry>& entries,
          const std::vector<ProgressRow>& rows, const View& view) {
  console.clear();
  const auto width = static_cast<std::size_t>(view.width);
  const bool wide = view.width >= kWideView;
  std::string title = "Hall of fame in " + dir + "/";
  const auto otherSet = [&entries](const HallEntry& entry) {
    return entry.against != entries.front().against;
  };
  if (!entries.empty()) {
    title += ": " + std::to_string(entries.size()) + " warriors against " +
             entries.front().against;
    if (std::any_of(entries.begin(), entries.end(), otherSet)) {
      title += " (*: against another set)";
    }
  }
  console.print(title.substr(0, width), true);
  if (entries.empty()) {
    console.print(kHallEmpty, true);
  } else {
    if (!view.standing.empty()) {
      console.print(view.standing.substr(0, width), true);
    }
    std::string heading(1, ' ');
    heading += hallTableHeading(wide);
    console.print(heading, true);
    const std::vector<std::string> chart =
        drawProgressChart(rows, view.width, kChartHeight);
    // Title, standing, heading, a blank line, the chart and the keys.
    const int room = view.screenRows - 4 - (view.standing.empty() ? 0 : 1) -
                     static_cast<int>(chart.size());
    const std::size_t shown = static_cast<std::size_t>(std::min(
        static_cast<int>(entries.size()), std::max(kMinimumTableRows, room)));
    // The selected row stays in sight.
    const std::size_t top =
        view.selected < shown ? 0 : view.selected + 1 - shown;
    for (std::size_t i = top; i < top + shown; ++i) {
      const std::string marker = i == view.selected ? ">" : " ";
      console.print((marker + tableRow(static_cast<int>(i) + 1, entries[i],
                                       wide, otherSet(entries[i])))
                        .substr(0, width),
                    true);
    }
    console.print("", true);
    for (const std::string& line : chart) console.print(line, true);
  }
  console.print(view.message.empty() ? std::string(kHallViewKeys)
                                     : view.message.substr(0, width));
}

}  // namespace

std::string hallTableHeading(bool wide) {
  char text[200];
  std::snprintf(text, sizeof text, "%3s %6s  %-21s %4s %6s  %-19s", "#",
                "Score", "File", "Len", "Gen", "Found");
  std::string heading = text;
  if (wide) return heading + "  Name";
  while (!heading.empty() && heading.back() == ' ') heading.pop_back();
  return heading;
}

void showHall(const ProgramContext& ctx, Console& console, Shell& shell,
              const BattlePath& path, const std::string& dir,
              const HallYardstick& yardstick) {
  const HallStore store(dir, 1);
  View view;
  for (;;) {
    const std::vector<HallEntry> entries = store.entries();
    view.screenRows =
        console.rowCount() > 0 ? console.rowCount() : kDefaultRows;
    view.width = std::max(kWidth, console.columnCount() - 1);
    if (!entries.empty())
      view.selected = std::min(view.selected, entries.size() - 1);
    view.standing = standingLine(entries, yardstick);
    draw(console, dir, entries, progressSample(dir, kViewRows), view);
    view.message.clear();
    const std::string key = nextKey(console);
    if (entries.empty()) return;
    if (key.size() == 2 && key[0] == '\0') {
      const int scan = static_cast<unsigned char>(key[1]);
      if (scan == kScanUp && view.selected > 0) --view.selected;
      if (scan == kScanDown && view.selected + 1 < entries.size()) {
        ++view.selected;
      }
      if (scan == kScanUp || scan == kScanDown) continue;
      return;
    }
    const char letter =
        key.size() == 1 ? static_cast<char>(
                              std::toupper(static_cast<unsigned char>(key[0])))
                        : '\0';
    if (letter != 'B' && letter != 'L' && letter != 'X') return;
    const HallEntry& entry = entries[view.selected];
    const std::string file = dir + "/" + entry.fileName;
    // Another process sharing the hall may have dropped it meanwhile.
    if (!canOpenForReading(file)) continue;
    if (letter == 'X') {
      view.message = exportHallWarrior(dir, static_cast<int>(view.selected) + 1,
                                       ctx.settings, "")
                         .message;
    } else if (letter == 'B') {
      benchmarkFile(ctx, console, shell, path, file);
    } else {
      listFile(ctx, console, shell, file);
    }
  }
}

}  // namespace quillora
