// The console main hands to the program: plain lines on standard output at
// first (banner, settings messages, a run without the soup shown), the full
// screen from beginFullScreen() on (menu, soup, tools), and plain lines
// again after endFullScreen() (an error stop), readable after the program
// has ended.
//
// How main uses it (and the other real seams):
//   installInterruptHandlers();   // first, before any console is used
//   TerminalConsole console;      // plain lines; no screen library yet
//   SystemShell shell;
//   SystemClock clock;
//   MersenneRandom random;        // start-up seeds it from clock
//   try {
//     ... the program, with console; the menu entry calls
//         console.beginFullScreen() when the soup is shown ...
//   } catch (const FileError&) {  // likewise for GeneralError
//     console.endFullScreen();
//     console.print(FileError::kMessage, true);
//     return 1;
//   }
// The destructor ends the full screen as endFullScreen() does, so on a
// normal end (Q) the last screen stays on the terminal. A crash or SIGQUIT
// is taken care of by the handlers of interrupts.h.
#pragma once

#include "platform/console.h"
#include "platform/line_console.h"
#include "platform/screen_console.h"

namespace quillora {

class TerminalConsole final : public Console {
 public:
  // colours false: the full screen is drawn without colour (NO_COLOR).
  explicit TerminalConsole(bool colours = true) : screen_(colours) {}
  ~TerminalConsole() override = default;

  // Switches to the full screen, which is started at once. Calls while it
  // is on do nothing.
  void beginFullScreen() override;
  // Hands the terminal back with the last screen left visible and the cursor
  // as ScreenConsole::end() says; later output goes out as plain lines. Does
  // nothing while plain lines are on.
  void endFullScreen(ScreenConsole::CursorAtEnd cursor =
                         ScreenConsole::CursorAtEnd::kBelowScreen);
  // Returns true iff the full screen is on.
  bool fullScreen() const { return fullScreen_; }

  void clear() override { current().clear(); }
  void print(std::string_view text, bool lineEnd = false) override {
    current().print(text, lineEnd);
  }
  void printError(std::string_view line) override {
    current().printError(line);
  }
  void moveTo(int row, int column) override { current().moveTo(row, column); }
  void showCursor(bool visible) override;
  void setColour(int colour) override;
  std::string readKey() override { return current().readKey(); }
  std::string readLine() override { return current().readLine(); }
  bool waitForInput(int milliseconds) override {
    return current().waitForInput(milliseconds);
  }
  void releaseTerminal() override { current().releaseTerminal(); }
  void reclaimTerminal() override { current().reclaimTerminal(); }
  void reclaimTerminalAsLeft() override { current().reclaimTerminalAsLeft(); }
  int rowCount() override { return fullScreen_ ? screen_.rowCount() : 0; }
  int columnCount() override { return fullScreen_ ? screen_.columnCount() : 0; }

 private:
  Console& current() {
    return fullScreen_ ? static_cast<Console&>(screen_) : lines_;
  }

  LineConsole lines_;
  ScreenConsole screen_;
  bool fullScreen_ = false;
  // Set while plain lines are on, applied when the full screen begins.
  int colour_ = kLightGrey;
  bool cursorVisible_ = true;
};

}  // namespace quillora
