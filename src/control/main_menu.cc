#include "control/main_menu.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "base/text_file.h"
#include "battle/command_lines.h"
#include "control/hall_summary_line.h"
#include "control/key_input.h"
#include "display/soup_display.h"
#include "platform/interrupts.h"
#include "tools/key_waits.h"

namespace quillora {
namespace {

enum class Next { kWait, kRedrawEntry, kFullEntry, kQuit };

struct Outcome {
  Next next = Next::kWait;
  int exitStatus = kExitSuccess;
};

// The width of the menu line, from column 2, on a screen of 80 columns; a
// wider one gives its messages the whole width but the last column.
constexpr int kMenuLineWidth = 77;

std::size_t menuLineWidth(Console& console) {
  return static_cast<std::size_t>(
      std::max(kMenuLineWidth, console.columnCount() - 3));
}

Outcome quitWith(int status) { return {Next::kQuit, status}; }

// With the soup shown the menu line and the hall's line under it are
// blanked and the cursor left where the status row starts, so that the
// shell's prompt comes right under the map on a clean line.
void quit(const Context& ctx, Console& console) {
  if (ctx.settings.displaysoup != 0) {
    console.setColour(static_cast<int>(ctx.settings.textcolor));
    // Both lines end before the last column, which a curses screen cannot
    // write at its bottom right without scrolling.
    const std::string blank(
        static_cast<std::size_t>(std::max(79, console.columnCount() - 1)), ' ');
    const int lastRow =
        console.rowCount() > ctx.statusRow ? ctx.statusRow + 1 : ctx.statusRow;
    for (int row = ctx.statusRow; row <= lastRow; ++row) {
      console.moveTo(row, 1);
      console.print(blank);
    }
    console.moveTo(ctx.statusRow, 1);
  } else {
    console.print("", true);
  }
}

void showCursorCell(const Context& ctx, Console& console) {
  console.moveTo(ctx.cursorY + 1, ctx.cursorX + 1);
  console.showCursor(true);
}

// Writes text over the menu line, blanks after it.
void printMenuLine(const Context& ctx, Console& console, std::string text) {
  text.resize(menuLineWidth(console), ' ');
  console.setColour(static_cast<int>(ctx.settings.textcolor));
  console.moveTo(ctx.statusRow, 2);
  console.print(text);
}

void drawMenuLine(const Context& ctx, Console& console) {
  std::string line = ctx.soupHasWarriors ? kMenuToolItems : "";
  line += kMenuFixedItems;
  printMenuLine(ctx, console, line);
}

void drawMenu(Context& ctx, Console& console, MenuActions& actions) {
  console.beginFullScreen();
  drawSoup(ctx, ctx, console);
  drawMenuLine(ctx, console);
  const std::string summary = actions.hallSummary();
  if (!summary.empty()) drawHallSummary(ctx, console, summary);
  showCursorCell(ctx, console);
}

// What follows the end of a run. A battle without a score is told, in
// note, unless an interrupt, which also ends the simulator, was what ended
// the run.
Outcome afterRun(const Context& ctx, const RunOutcome& run, std::string& note) {
  if (run.end == RunEnd::kCleanUpFailed) return quitWith(kExitFailure);
  const bool interrupted = interruptCount() > 0;
  if (run.failure && !interrupted) note = noScoreLine(*run.failure);
  if (ctx.settings.displaysoup == 0) {
    if (interrupted) return quitWith(kExitBySignal);
    return quitWith(note.empty() ? kExitSuccess : kExitFailure);
  }
  // The first ctrl-c halted the run; a second one, or a request to end,
  // ends the program.
  if (interruptCount() > 1 || terminationRequested()) {
    return quitWith(kExitInterrupted);
  }
  clearInterrupts();
  return {Next::kFullEntry};
}

Outcome afterTool(bool toolUsedScreen) {
  return {toolUsedScreen ? Next::kRedrawEntry : Next::kWait};
}

void moveCursor(Context& ctx, int scanCode) {
  const int xsize = static_cast<int>(ctx.settings.xsize);
  const int ysize = static_cast<int>(ctx.settings.ysize);
  switch (scanCode) {
    case kScanUp:
      if (--ctx.cursorY < 1) ctx.cursorY = ysize;
      break;
    case kScanDown:
      if (++ctx.cursorY > ysize) ctx.cursorY = 1;
      break;
    case kScanLeft:
      if (--ctx.cursorX < 1) ctx.cursorX = xsize;
      break;
    case kScanRight:
      if (++ctx.cursorX > xsize) ctx.cursorX = 1;
      break;
    default:
      break;
  }
}

Outcome dispatch(Context& ctx, Console& console, MenuActions& actions,
                 const std::string& key, std::string& note) {
  const char letter =
      key.size() == 1
          ? static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])))
          : '\0';
  if (letter == 'E') return afterRun(ctx, actions.evolve(), note);
  if (letter == 'Q') return quitWith(kExitSuccess);
  if (!ctx.soupHasWarriors) return {};
  switch (letter) {
    case 'L':
      return afterTool(actions.listCell());
    case 'R':
      return afterTool(actions.runCell());
    case 'B':
      return afterTool(actions.benchmarkCell());
    case 'O':
      actions.optionsMenu();
      return {Next::kRedrawEntry};
    case 'H':
      return afterTool(actions.hallView());
    default:
      break;
  }
  if (letter >= '1' && letter <= '9') {
    return afterTool(actions.battleCell(letter));
  }
  if (key.size() == 2 && key[0] == '\0') {
    moveCursor(ctx, static_cast<unsigned char>(key[1]));
    showCursorCell(ctx, console);
  }
  return {};
}

}  // namespace

std::string noScoreLine(const BattleFailure& failure) {
  std::string printed;
  if (failure.timedOut) {
    printed = "the simulator ran past its time limit";
  } else {
    LineCursor lines(failure.output);
    std::string_view line;
    while (lines.next(line)) {
      const std::string_view text = trimSpaces(line);
      if (text.empty()) continue;
      if (!printed.empty()) printed += " / ";
      for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        printed += byte < 0x20 || byte == 0x7f ? '?' : c;
      }
    }
    if (printed.empty()) printed = "the simulator printed nothing";
  }
  return "No battle score: " + printed + "; command: " + failure.commandLine;
}

int mainMenu(Context& ctx, Console& console, Clock& clock,
             MenuActions& actions) {
  Next entry = Next::kFullEntry;
  std::string note;  // told under the map at the next entry
  for (;;) {
    if (entry == Next::kFullEntry) ctx.cacheValid = false;
    ctx.viewcmd = buildViewCommand(ctx.settings);
    discardPendingKeys(console);
    if (ctx.settings.displaysoup == 0) {
      const Outcome outcome = afterRun(ctx, actions.evolve(), note);
      quit(ctx, console);
      if (!note.empty()) console.printError(note);
      return outcome.exitStatus;
    }
    drawMenu(ctx, console, actions);
    bool noteShown = false;
    if (!note.empty()) {
      printMenuLine(ctx, console, note);
      showCursorCell(ctx, console);
      noteShown = true;
      note.clear();
    }

    Outcome outcome;
    while (outcome.next == Next::kWait) {
      const std::string key = waitForMenuKey(console, clock);
      if (noteShown && !key.empty()) {
        drawMenuLine(ctx, console);
        showCursorCell(ctx, console);
        noteShown = false;
      }
      outcome = key.empty() ? quitWith(kExitInterrupted)
                            : dispatch(ctx, console, actions, key, note);
    }
    if (outcome.next == Next::kQuit) {
      quit(ctx, console);
      return outcome.exitStatus;
    }
    entry = outcome.next;
  }
}

}  // namespace quillora
