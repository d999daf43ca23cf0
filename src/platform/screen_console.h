// The full-screen console on the terminal, through the screen library
// (ncurses): the soup map, the menu, the options menu and the tools. The
// library is started on first use, so a program that never uses this
// console never initialises it. Everything is drawn on the terminal's normal
// screen, so the last screen stays visible after the program has ended.
#pragma once

#include <string>

#include "platform/console.h"

namespace quillora {

class ScreenConsole final : public Console {
 public:
  // With colours false the screen is drawn without colour or bold, for a
  // user who has asked for none (NO_COLOR).
  explicit ScreenConsole(bool colours = true) : colourWanted_(colours) {}
  // Ends the screen as end() does.
  ~ScreenConsole() override;

  // Every operation starts the screen when it is not running (or takes the
  // terminal back after end()). Throws GeneralError when the terminal cannot
  // be used (no terminal type, or one the library does not know), or when
  // another ScreenConsole holds the screen.
  //
  // A terminal made smaller than what has been drawn never ends the
  // program: the next key read or move waits, with a one-line note on the
  // terminal, until it is large enough again, and then draws the screen
  // anew. An interrupt while it waits throws GeneralError.
  void clear() override;
  // Text that reaches the right edge goes on at the start of the next row;
  // text past the bottom row scrolls the screen up.
  void print(std::string_view text, bool lineEnd = false) override;
  void moveTo(int row, int column) override;
  void showCursor(bool visible) override;
  // REQUIRES: 0 <= colour <= 15, else throws GeneralError. On a terminal
  // of 16 colours or more, 8 to 15 are its bright colours; with fewer they
  // are 0 to 7 in bold (bold alone where the terminal has no colours).
  // Without colours wanted, nothing changes how text looks.
  void setColour(int colour) override;
  // Arrows, Home, End, Page Up/Down, Insert, Delete and F1 to F12 give the
  // zero character and their scan code; Enter gives "\r", Backspace "\b";
  // other special keys (a resize) give "". Esc alone arrives within about
  // 25 ms.
  std::string readKey() override;
  // Echoes what is typed, with Backspace taking back the last character,
  // and ends with Enter (then moves to the start of the next row). Returns
  // early, with what was typed, when an interrupt arrives.
  std::string readLine() override;
  bool waitForInput(int milliseconds) override;
  // The external program gets normal attributes, a visible cursor on the
  // bottom row and the shell's terminal modes, as after the program's end.
  void releaseTerminal() override;
  void reclaimTerminal() override;
  void reclaimTerminalAsLeft() override;
  int rowCount() override;
  int columnCount() override;

  // Where end() leaves the cursor: on a line of its own below the screen
  // (for a message that follows), or where the program last put it.
  enum class CursorAtEnd { kBelowScreen, kInPlace };
  // Hands the terminal back as at the end of the program: the screen stays
  // as drawn, the cursor is left as cursor says and the terminal modes are
  // the shell's again. Text printed afterwards on standard output appears
  // as plain lines. Later use of this console takes the screen again.
  void end(CursorAtEnd cursor = CursorAtEnd::kBelowScreen);
  // Returns true iff the screen is held by this console now.
  bool active() const { return state_ == State::kActive; }
  // Brings the terminal up to date with what has been drawn, unless the
  // terminal is too small for it (the screen is paused).
  void refreshScreen();

 private:
  enum class State { kNotStarted, kActive, kReleased, kEnded };

  void use();
  void start();
  void resume();
  void prepareEmergencyReset();
  void takeBack();
  void lineEnd();
  bool bottomRowBlank() const;
  void followResize();
  void fitTerminal(int wantRows, int wantColumns);
  void noteExtent();
  // The window keys are read through: the screen's, or while it is paused
  // one of its own.
  void* inputWindow();

  State state_ = State::kNotStarted;
  void* screen_ = nullptr;
  bool cursorVisible_ = true;
  int colour_ = kLightGrey;
  const bool colourWanted_;
  bool colours_ = false;
  bool brightColours_ = false;
  bool wrapPending_ = false;
  int resetRows_ = 0;
  // The rows and columns that what has been drawn reaches.
  int neededRows_ = 0;
  int neededColumns_ = 0;
  // The terminal is smaller than what was drawn: a note shows instead.
  bool paused_ = false;
  void* pausedInput_ = nullptr;
};

// Brings the terminal up to date with what the active ScreenConsole has
// drawn; does nothing when none is active. The system shell calls it before
// a command runs, so that the screen is current while the program waits.
void refreshActiveScreen();

}  // namespace quillora
