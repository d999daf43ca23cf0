#include "tools/cell_tools.h"

#include <string_view>

#include "base/errors.h"
#include "base/number_text.h"
#include "base/text_file.h"
#include "battle/command_lines.h"
#include "platform/interrupts.h"
#include "soup/cell_naming.h"
#include "soup/warrior_header_reader.h"
#include "tools/key_waits.h"

namespace quillora {
namespace {

// Column and row offsets of the keypad digits "1".."9" (rows grow downwards).
constexpr int kKeypadColumn[9] = {-1, 0, 1, -1, 0, 1, -1, 0, 1};
constexpr int kKeypadRow[9] = {1, 1, 1, 0, 0, 0, -1, -1, -1};

// Column of the prompt that follows a visual battle.
constexpr int kPromptColumn = 63;

bool cellHoldsWarrior(const Context& ctx, int x, int y) {
  return readWarriorHeader(ctx, x, y).length > 0;
}

// Runs a command of a program that takes over the terminal.
void runOnTerminal(Console& console, Shell& shell,
                   const std::string& commandLine) {
  TerminalHandover handover(console);
  shell.run(commandLine);
}

}  // namespace

bool listCell(Context& ctx, Console& console, Shell& shell) {
  if (!cellHoldsWarrior(ctx, ctx.cursorX, ctx.cursorY)) return false;
  listFile(ctx, console, shell, cellPath(ctx, ctx.cursorX, ctx.cursorY));
  return true;
}

bool runCell(Context& ctx, Console& console, Shell& shell) {
  if (!cellHoldsWarrior(ctx, ctx.cursorX, ctx.cursorY)) return false;
  const std::string path = cellPath(ctx, ctx.cursorX, ctx.cursorY);
  console.clear();
  runOnTerminal(console, shell, visualRunCommandLine(ctx.viewcmd, path));
  return true;
}

bool battleCell(Context& ctx, Console& console, Shell& shell, char key) {
  if (key < '1' || key > '9') return false;
  if (!cellHoldsWarrior(ctx, ctx.cursorX, ctx.cursorY)) return false;
  const int x = ctx.cursorX + kKeypadColumn[key - '1'];
  const int y = ctx.cursorY + kKeypadRow[key - '1'];
  if (!cellHoldsWarrior(ctx, x, y)) return false;
  const std::string first = cellPath(ctx, ctx.cursorX, ctx.cursorY);
  const std::string second = cellPath(ctx, x, y);
  console.clear();
  // What the simulator prints at its end, the final scores, stays on the
  // screen with the prompt until the key that returns to the map.
  {
    TerminalHandover handover(console, TerminalHandover::Return::kAsLeft);
    shell.run(visualBattleCommandLine(ctx.viewcmd, first, second));
  }
  console.moveTo(intOfClamped(ctx.settings.screenlines) - 1, kPromptColumn);
  console.print("(press any key) ");
  discardPendingKeys(console);
  waitForKey(console);
  return true;
}

void listFile(Context& ctx, Console& console, Shell& shell,
              const std::string& path) {
  console.clear();
  if (!ctx.settings.listprog.empty()) {
    runOnTerminal(console, shell,
                  listingCommandLine(ctx.settings.listprog, path));
    return;
  }
  std::string text;
  if (!readTextFile(path, text)) throw FileError{};
  const int pageSize = intOfClamped(ctx.settings.screenlines);
  int pageCount = 0;
  LineCursor lines(text);
  std::string_view line;
  while (interruptCount() == 0 && lines.next(line)) {
    if (pageCount >= pageSize) {
      if (!waitForKey(console)) break;
      pageCount = 0;
      discardPendingKeys(console);
      console.clear();
    }
    if (pageCount > 0) console.print("", true);
    console.print(line);
    ++pageCount;
  }
  waitForKey(console);
}

}  // namespace quillora
