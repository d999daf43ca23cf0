#include "platform/screen_console.h"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>

#include "base/errors.h"
#include "platform/interrupts.h"
#include "platform/terminal_restore.h"

namespace quillora {
namespace {

// The screen library has one screen per process; this is its holder.
ScreenConsole* gHolder = nullptr;

constexpr int kEscDelayMs = 25;
constexpr int kLineInputPollMs = 50;

// Classic palette 0..7 as curses colours; 8..15 are the same made bright
// (curses colour + 8) or, on a terminal of fewer colours, bold.
constexpr short kCursesColour[8] = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                    COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                    COLOR_YELLOW, COLOR_WHITE};

bool present(const char* capability) {
  return capability != nullptr &&
         capability != reinterpret_cast<const char*>(-1);
}

std::string* gCapture = nullptr;

int captureByte(int c) {
  gCapture->push_back(static_cast<char>(c));
  return c;
}

void appendCapability(std::string& out, const char* capability) {
  if (!present(capability)) return;
  gCapture = &out;
  tputs(capability, 1, captureByte);
  gCapture = nullptr;
}

// Both encodings of the cursor keys (normal and application mode), whichever
// of them the terminal description lacks, so that either arrives as a key.
void defineCursorKeyEncodings() {
  struct Encoding {
    const char* bytes;
    int key;
  };
  static constexpr Encoding kEncodings[] = {
      {"\033[A", KEY_UP},    {"\033OA", KEY_UP},    {"\033[B", KEY_DOWN},
      {"\033OB", KEY_DOWN},  {"\033[D", KEY_LEFT},  {"\033OD", KEY_LEFT},
      {"\033[C", KEY_RIGHT}, {"\033OC", KEY_RIGHT}, {"\033[H", KEY_HOME},
      {"\033OH", KEY_HOME},  {"\033[F", KEY_END},   {"\033OF", KEY_END},
  };
  for (const Encoding& encoding : kEncodings) {
    if (key_defined(encoding.bytes) == 0) {
      define_key(encoding.bytes, encoding.key);
    }
  }
}

void writeAll(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

struct TerminalSize {
  int height = 0;
  int width = 0;
};

// The terminal's size on standard output; nullopt when it cannot be told.
std::optional<TerminalSize> terminalSize() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 ||
      size.ws_col == 0) {
    return std::nullopt;
  }
  return TerminalSize{size.ws_row, size.ws_col};
}

// The note shown in place of the map while the terminal is smaller than
// what was drawn, cut to the terminal's width.
std::string pausedNote(int wantRows, int wantColumns, TerminalSize now) {
  // After a blank: the corner is where keys are read while paused.
  std::string text = " Map paused: the terminal needs " +
                     std::to_string(wantColumns) + " x " +
                     std::to_string(wantRows) + "; the run goes on.";
  if (now.width > 1 && text.size() >= static_cast<std::size_t>(now.width)) {
    text.resize(static_cast<std::size_t>(now.width - 1));
  }
  return text;
}

std::string extendedKey(int scanCode) {
  return std::string(1, '\0') + static_cast<char>(scanCode);
}

std::string keyText(int key) {
  switch (key) {
    case ERR:
      return {};
    case KEY_UP:
      return extendedKey(kScanUp);
    case KEY_DOWN:
      return extendedKey(kScanDown);
    case KEY_LEFT:
      return extendedKey(kScanLeft);
    case KEY_RIGHT:
      return extendedKey(kScanRight);
    case KEY_HOME:
      return extendedKey(71);
    case KEY_PPAGE:
      return extendedKey(73);
    case KEY_END:
      return extendedKey(79);
    case KEY_NPAGE:
      return extendedKey(81);
    case KEY_IC:
      return extendedKey(82);
    case KEY_DC:
      return extendedKey(83);
    case KEY_F(11):
      return extendedKey(133);
    case KEY_F(12):
      return extendedKey(134);
    case KEY_ENTER:
    case '\r':
    case '\n':
      return "\r";
    case KEY_BACKSPACE:
    case 127:
      return "\b";
    default:
      break;
  }
  if (key >= KEY_F(1) && key <= KEY_F(10))
    return extendedKey(59 + key - KEY_F(1));
  if (key <= 0 || key > 255) return {};
  return std::string(1, static_cast<char>(key));
}

}  // namespace

ScreenConsole::~ScreenConsole() {
  end();
  if (pausedInput_ != nullptr) delwin(static_cast<WINDOW*>(pausedInput_));
  if (screen_ != nullptr) {
    delscreen(static_cast<SCREEN*>(screen_));
    screen_ = nullptr;
  }
  if (gHolder == this) gHolder = nullptr;
}

void ScreenConsole::use() {
  switch (state_) {
    case State::kActive:
      return;
    case State::kNotStarted:
      start();
      return;
    case State::kReleased:
      reclaimTerminal();
      return;
    case State::kEnded:
      resume();
      return;
  }
}

void ScreenConsole::start() {
  if (gHolder != nullptr && gHolder != this) throw GeneralError{};
  std::fflush(stdout);
  termios modes{};
  const bool haveModes = ::tcgetattr(STDOUT_FILENO, &modes) == 0;
  SCREEN* const screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) throw GeneralError{};
  set_term(screen);
  screen_ = screen;
  gHolder = this;
  if (haveModes) saveTerminalModes(STDOUT_FILENO, modes);
  // Keep the library from switching to the alternate screen again, and
  // once it has sent its start-up output, leave the alternate screen if it
  // went there: all drawing happens on the normal screen, where it stays
  // after the end.
  std::string leaveAlternate;
  appendCapability(leaveAlternate, exit_ca_mode);
  enter_ca_mode = nullptr;
  exit_ca_mode = nullptr;

  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  typeahead(-1);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  scrollok(stdscr, TRUE);
  set_escdelay(kEscDelayMs);
  defineCursorKeyEncodings();
  colours_ = colourWanted_ && has_colors();
  if (colours_) {
    start_color();
    const short background = use_default_colors() == OK ? -1 : COLOR_BLACK;
    brightColours_ = COLORS >= 16 && COLOR_PAIRS > 16;
    const short pairs = brightColours_ ? 16 : 8;
    for (short i = 0; i < pairs; ++i) {
      const short bright = i >= 8 ? 8 : 0;
      init_pair(static_cast<short>(i + 1),
                static_cast<short>(kCursesColour[i & 7] + bright), background);
    }
  }
  wrefresh(stdscr);
  std::fflush(stdout);
  writeAll(leaveAlternate);
  clearok(curscr, TRUE);
  state_ = State::kActive;
  setColour(colour_);
  if (!cursorVisible_) curs_set(0);
  prepareEmergencyReset();
}

void ScreenConsole::resume() {
  refreshScreen();
  state_ = State::kActive;
  prepareEmergencyReset();
}

void ScreenConsole::prepareEmergencyReset() {
  std::string reset;
  appendCapability(reset, exit_attribute_mode);
  appendCapability(reset, cursor_normal);
  appendCapability(reset, keypad_local);
  resetRows_ = getmaxy(stdscr);
  if (present(cursor_address)) {
    appendCapability(reset, tiparm(cursor_address, resetRows_ - 1, 0));
  }
  setTerminalResetString(reset);
  setTerminalModesChanged(true);
}

void ScreenConsole::end(CursorAtEnd cursor) {
  if (state_ == State::kActive) {
    refreshScreen();
    if (cursor == CursorAtEnd::kInPlace) {
      int row = 0;
      int column = 0;
      getyx(stdscr, row, column);
      endwin();
      // endwin() has left the cursor on the bottom row.
      std::string back;
      if (present(cursor_address)) {
        appendCapability(back, tiparm(cursor_address, row, column));
      }
      writeAll(back);
    } else {
      const bool blank = bottomRowBlank();
      endwin();
      if (!blank) {
        std::fputs("\n", stdout);
        std::fflush(stdout);
      }
    }
  } else if (state_ == State::kReleased) {
    // The terminal is the shell's already; this only lets a later use take
    // the screen again as after any end.
    endwin();
  }
  if (state_ == State::kActive || state_ == State::kReleased) {
    state_ = State::kEnded;
    setTerminalResetString("");
    setTerminalModesChanged(false);
  }
}

bool ScreenConsole::bottomRowBlank() const {
  int row = 0;
  int column = 0;
  getyx(stdscr, row, column);
  const int bottom = getmaxy(stdscr) - 1;
  bool blank = true;
  for (int x = 0; x < getmaxx(stdscr) && blank; ++x) {
    blank = (mvwinch(stdscr, bottom, x) & A_CHARTEXT) == ' ';
  }
  wmove(stdscr, row, column);
  return blank;
}

void ScreenConsole::clear() {
  use();
  wclear(stdscr);
  wrapPending_ = false;
}

void ScreenConsole::print(std::string_view text, bool lineEnd) {
  use();
  // Blanks that pad a line to the terminal's width need no room: a smaller
  // terminal loses nothing of them.
  const std::size_t lastDrawn = text.find_last_not_of(' ');
  const std::string_view drawn = lastDrawn == std::string_view::npos
                                     ? std::string_view()
                                     : text.substr(0, lastDrawn + 1);
  for (const std::string_view part : {drawn, text.substr(drawn.size())}) {
    if (part.empty()) continue;
    waddnstr(stdscr, part.data(), static_cast<int>(part.size()));
    int row = 0;
    int column = 0;
    getyx(stdscr, row, column);
    (void)row;
    wrapPending_ = column == 0 && part.back() != '\n' && part.back() != '\r';
    if (part.data() == drawn.data()) noteExtent();
  }
  if (lineEnd) this->lineEnd();
}

// The cursor goes to the start of the next row, scrolling at the bottom.
// Text that has just filled a row has already put it there.
void ScreenConsole::lineEnd() {
  if (wrapPending_) {
    wrapPending_ = false;
    return;
  }
  int row = 0;
  int column = 0;
  getyx(stdscr, row, column);
  (void)column;
  if (row + 1 < getmaxy(stdscr)) {
    wmove(stdscr, row + 1, 0);
  } else {
    scroll(stdscr);
    wmove(stdscr, row, 0);
  }
}

void ScreenConsole::moveTo(int row, int column) {
  use();
  followResize();
  if (row < 1 || row > getmaxy(stdscr) || column < 1 ||
      column > getmaxx(stdscr)) {
    throw GeneralError{};
  }
  wmove(stdscr, row - 1, column - 1);
  wrapPending_ = false;
  neededRows_ = std::max(neededRows_, row);
  neededColumns_ = std::max(neededColumns_, column);
}

// Text printed up to the cursor: its row and the columns left of it are
// drawn; a row just filled to the edge counts whole.
void ScreenConsole::noteExtent() {
  int row = 0;
  int column = 0;
  getyx(stdscr, row, column);
  if (wrapPending_) {
    neededRows_ = std::max(neededRows_, row);
    neededColumns_ = std::max(neededColumns_, getmaxx(stdscr));
  } else {
    neededRows_ = std::max(neededRows_, row + 1);
    neededColumns_ = std::max(neededColumns_, column);
  }
}

void ScreenConsole::followResize() {
  if (takeWindowResize()) fitTerminal(neededRows_, neededColumns_);
}

// Fits the screen to the terminal when it has at least wantRows x
// wantColumns and draws it anew; what lies beyond them is cut off, the
// screen within them is kept. A smaller terminal shows a note instead, and
// the screen goes on being drawn, unseen, at its size until the terminal
// is large enough again.
void ScreenConsole::fitTerminal(int wantRows, int wantColumns) {
  const std::optional<TerminalSize> now = terminalSize();
  if (!now) return;
  if (now->height < wantRows || now->width < wantColumns) {
    std::string clearScreen;
    appendCapability(clearScreen, clear_screen);
    writeAll(clearScreen + pausedNote(wantRows, wantColumns, *now));
    paused_ = true;
    return;
  }
  paused_ = false;
  if (pausedInput_ != nullptr) {
    delwin(static_cast<WINDOW*>(pausedInput_));
    pausedInput_ = nullptr;
  }
  if (now->height != getmaxy(stdscr) || now->width != getmaxx(stdscr)) {
    resizeterm(now->height, now->width);
  }
  clearok(curscr, TRUE);
  touchwin(stdscr);
  wrefresh(stdscr);
  prepareEmergencyReset();
}

void ScreenConsole::refreshScreen() {
  if (!paused_) wrefresh(stdscr);
}

void* ScreenConsole::inputWindow() {
  if (!paused_) return stdscr;
  // While paused, keys are read through a window of its own, so that
  // reading them draws nothing of the screen over the note.
  if (pausedInput_ == nullptr) {
    WINDOW* const window = newwin(1, 1, 0, 0);
    if (window == nullptr) return stdscr;
    keypad(window, TRUE);
    nodelay(window, TRUE);
    pausedInput_ = window;
  }
  return pausedInput_;
}

void ScreenConsole::showCursor(bool visible) {
  use();
  if (visible != cursorVisible_) curs_set(visible ? 1 : 0);
  cursorVisible_ = visible;
}

void ScreenConsole::setColour(int colour) {
  if (colour < 0 || colour > 15) throw GeneralError{};
  use();
  colour_ = colour;
  attr_t attributes = A_NORMAL;
  if (brightColours_) {
    attributes = COLOR_PAIR(colour + 1);
  } else if (colourWanted_) {
    if (colour >= 8) attributes = A_BOLD;
    if (colours_) attributes |= COLOR_PAIR((colour & 7) + 1);
  }
  wattrset(stdscr, static_cast<int>(attributes));
}

std::string ScreenConsole::readKey() {
  use();
  followResize();
  const int key = wgetch(static_cast<WINDOW*>(inputWindow()));
  if (key == KEY_RESIZE && getmaxy(stdscr) != resetRows_) {
    prepareEmergencyReset();
  }
  return keyText(key);
}

bool ScreenConsole::waitForInput(int milliseconds) {
  use();
  followResize();
  WINDOW* const window = static_cast<WINDOW*>(inputWindow());
  wtimeout(window, milliseconds);
  const int key = wgetch(window);
  nodelay(window, TRUE);
  if (key == ERR) return false;
  ungetch(key);
  return true;
}

std::string ScreenConsole::readLine() {
  use();
  const bool wasVisible = cursorVisible_;
  showCursor(true);
  const int interrupts = interruptCount();
  std::string line;
  wtimeout(stdscr, kLineInputPollMs);
  while (interruptCount() == interrupts) {
    const int key = wgetch(stdscr);
    if (key == ERR) continue;
    if (key == '\r' || key == '\n' || key == KEY_ENTER) break;
    if (key == KEY_BACKSPACE || key == 127 || key == '\b') {
      if (line.empty()) continue;
      line.pop_back();
      int row = 0;
      int column = 0;
      getyx(stdscr, row, column);
      if (column > 0) {
        --column;
      } else if (row > 0) {
        --row;
        column = getmaxx(stdscr) - 1;
      }
      mvwaddch(stdscr, row, column, ' ');
      wmove(stdscr, row, column);
      continue;
    }
    if (key < ' ' || key > 255) continue;
    line += static_cast<char>(key);
    waddch(stdscr, static_cast<chtype>(static_cast<unsigned char>(key)));
  }
  nodelay(stdscr, TRUE);
  wrapPending_ = false;
  lineEnd();
  showCursor(wasVisible);
  return line;
}

// Not endwin(): coming back from it repaints the whole screen, which would
// wipe what the external program left there. This does for the program
// what endwin() does, and leaves the library believing that the screen
// still shows what it drew.
void ScreenConsole::releaseTerminal() {
  if (state_ != State::kActive) return;
  refreshScreen();
  def_prog_mode();
  vidattr(A_NORMAL);
  if (!cursorVisible_) curs_set(1);
  mvcur(-1, -1, getmaxy(stdscr) - 1, 0);
  reset_shell_mode();
  std::fflush(stdout);
  state_ = State::kReleased;
  setTerminalResetString("");
  setTerminalModesChanged(false);
}

void ScreenConsole::reclaimTerminal() {
  if (state_ != State::kReleased) return;
  takeBack();
  clearok(curscr, TRUE);
  refreshScreen();
}

void ScreenConsole::reclaimTerminalAsLeft() {
  if (state_ == State::kReleased) takeBack();
}

void ScreenConsole::takeBack() {
  reset_prog_mode();
  if (!cursorVisible_) curs_set(0);
  // The external program may have left the cursor anywhere; from here the
  // library knows where it is.
  mvcur(-1, -1, getmaxy(stdscr) - 1, 0);
  state_ = State::kActive;
  prepareEmergencyReset();
}

int ScreenConsole::rowCount() {
  use();
  return LINES;
}

int ScreenConsole::columnCount() {
  use();
  return COLS;
}

void refreshActiveScreen() {
  if (gHolder != nullptr && gHolder->active()) gHolder->refreshScreen();
}

}  // namespace quillora
