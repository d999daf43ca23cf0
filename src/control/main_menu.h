// The main menu: the drawn soup with a one-line menu under it and a cursor
// on one cell, moved by the arrow keys; single keys start an evolution run,
// the options menu or a tool on the cursor cell, and Q quits. Without the
// soup shown, the menu only starts one run and ends the program with it.
#pragma once

#include <string>

#include "control/context.h"
#include "control/evolution_run.h"
#include "control/exit_status.h"
#include "platform/clock.h"
#include "platform/console.h"

namespace quillora {

inline constexpr const char* kMenuToolItems =
    "(L) list  (R) run  (1-9) battle  (B) bench  (O) options  ";
inline constexpr const char* kMenuFixedItems = "(E) evolve  (Q) quit";

// What the menu's keys start. The program's own set runs the evolution run,
// the options menu and the tools; tests record the calls instead.
class MenuActions {
 public:
  MenuActions() = default;
  MenuActions(const MenuActions&) = delete;
  MenuActions& operator=(const MenuActions&) = delete;
  virtual ~MenuActions() = default;

  virtual RunEnd evolve() = 0;
  virtual void optionsMenu() = 0;
  // Each tool returns toolUsedScreen: true iff the soup must be redrawn.
  virtual bool listCell() = 0;
  virtual bool runCell() = 0;
  virtual bool benchmarkCell() = 0;
  // key is "1".."9".
  virtual bool battleCell(char key) = 0;
  // H: the hall of fame's view; returns toolUsedScreen. Without a hall it
  // does nothing.
  virtual bool hallView() { return false; }
  // One line on the hall shown under the menu where the screen has room;
  // "" for none.
  virtual std::string hallSummary() { return ""; }
};

// Enters the menu with a full entry and runs it until the program ends.
// Returns the exit status: kExitSuccess after Q or the end of a run without
// the soup shown, kExitFailure when a run could not clean up after itself,
// kExitInterrupted after an interrupt in the menu, or a second interrupt
// during a run.
int mainMenu(Context& ctx, Console& console, Clock& clock,
             MenuActions& actions);

}  // namespace quillora
