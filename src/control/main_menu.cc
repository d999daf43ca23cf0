#include "control/main_menu.h"

#include <cctype>
#include <string>

#include "battle/command_lines.h"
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

Outcome quitWith(int status) { return {Next::kQuit, status}; }

// With the soup shown the cursor is left where the status row starts, so
// that the shell's prompt comes right under the map.
void quit(const Context& ctx, Console& console) {
  if (ctx.settings.displaysoup != 0) {
    console.setColour(static_cast<int>(ctx.settings.textcolor));
    console.moveTo(ctx.statusRow, 1);
  } else {
    console.print("", true);
  }
}

void showCursorCell(const Context& ctx, Console& console) {
  console.moveTo(ctx.cursorY + 1, ctx.cursorX + 1);
  console.showCursor(true);
}

constexpr std::size_t kSummaryWidth = 78;

void drawMenu(Context& ctx, Console& console, MenuActions& actions) {
  console.beginFullScreen();
  drawSoup(ctx, console);
  console.setColour(static_cast<int>(ctx.settings.textcolor));
  console.moveTo(ctx.statusRow, 2);
  std::string line = ctx.soupHasWarriors ? kMenuToolItems : "";
  line += kMenuFixedItems;
  console.print(line);
  const std::string summary = actions.hallSummary();
  if (!summary.empty() && console.rowCount() > ctx.statusRow) {
    console.moveTo(ctx.statusRow + 1, 2);
    console.print(summary.substr(0, kSummaryWidth));
  }
  showCursorCell(ctx, console);
}

// What follows the end of a run.
Outcome afterRun(const Context& ctx, RunEnd end) {
  if (end == RunEnd::kCleanUpFailed) return quitWith(kExitFailure);
  if (ctx.settings.displaysoup == 0) return quitWith(kExitSuccess);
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
                 const std::string& key) {
  const char letter =
      key.size() == 1
          ? static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])))
          : '\0';
  if (letter == 'E') return afterRun(ctx, actions.evolve());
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

int mainMenu(Context& ctx, Console& console, Clock& clock,
             MenuActions& actions) {
  Next entry = Next::kFullEntry;
  for (;;) {
    if (entry == Next::kFullEntry) ctx.cacheValid = false;
    ctx.viewcmd = buildViewCommand(ctx.settings);
    discardPendingKeys(console);
    if (ctx.settings.displaysoup == 0) {
      const Outcome outcome = afterRun(ctx, actions.evolve());
      quit(ctx, console);
      return outcome.exitStatus;
    }
    drawMenu(ctx, console, actions);

    Outcome outcome;
    while (outcome.next == Next::kWait) {
      const std::string key = waitForMenuKey(console, clock);
      outcome = key.empty() ? quitWith(kExitInterrupted)
                            : dispatch(ctx, console, actions, key);
    }
    if (outcome.next == Next::kQuit) {
      quit(ctx, console);
      return outcome.exitStatus;
    }
    entry = outcome.next;
  }
}

}  // namespace quillora
