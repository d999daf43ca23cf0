// The text console as the program sees it: a screen of rows and columns with
// 16 foreground colours, a non-blocking key read and an echoing line input.
// Real implementations are the full-screen terminal and the plain line
// console; tests use testing/fake_console.h.
#pragma once

#include <string>
#include <string_view>

namespace quillora {

// Colour numbers are the classic text palette, not the ANSI order.
enum Colour : int {
  kBlack = 0,
  kBlue,
  kGreen,
  kCyan,
  kRed,
  kMagenta,
  kBrown,
  kLightGrey,
  kDarkGrey,
  kLightBlue,
  kLightGreen,
  kLightCyan,
  kLightRed,
  kLightMagenta,
  kYellow,
  kWhite
};

// Scan codes that follow the zero character of an extended key.
inline constexpr int kScanUp = 72;
inline constexpr int kScanDown = 80;
inline constexpr int kScanLeft = 75;
inline constexpr int kScanRight = 77;
inline constexpr char kEsc = 27;

class Console {
 public:
  Console() = default;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  virtual ~Console() = default;

  virtual void clear() = 0;
  // Prints text at the current position; lineEnd moves to the start of the
  // next line afterwards.
  virtual void print(std::string_view text, bool lineEnd = false) = 0;
  // Prints a line of its own that reports a failure: on the error output
  // where the console has one, else as print does.
  virtual void printError(std::string_view line) { print(line, true); }
  // Row and column count from 1. Throws GeneralError when the position lies
  // outside the console.
  virtual void moveTo(int row, int column) = 0;
  virtual void showCursor(bool visible) = 0;
  virtual void setColour(int colour) = 0;
  // Returns "" when no key is waiting, one character for an ordinary key, or
  // a zero character followed by the scan code for an extended key.
  virtual std::string readKey() = 0;
  // Reads a line typed with echo, up to Enter (not included).
  virtual std::string readLine() = 0;
  // Hands the terminal to an external program that uses it, and takes it
  // back afterwards.
  virtual void releaseTerminal() = 0;
  virtual void reclaimTerminal() = 0;
  // Takes the terminal back as reclaimTerminal() does, but with what the
  // external program left on the screen still there: text drawn now appears
  // over it, and the next clear() wipes it.
  virtual void reclaimTerminalAsLeft() { reclaimTerminal(); }

  // Waits until a key is waiting, an interrupt arrives or milliseconds have
  // passed, whichever comes first, and reads nothing. Returns true iff a key
  // is waiting. A loop that polls readKey() for a key calls it between reads
  // so that it does not spin.
  virtual bool waitForInput(int milliseconds) {
    (void)milliseconds;
    return false;
  }
  // Switches a console that starts with plain lines (start-up messages) to
  // its full screen; the menu entry calls it when the soup is shown. Does
  // nothing on a console that has only one way of showing text.
  virtual void beginFullScreen() {}
  // Returns the number of rows on the screen, or 0 when the console has no
  // fixed rows (plain lines).
  virtual int rowCount() { return 0; }
  // Returns the number of columns on the screen, or 0 when the console has
  // no fixed width (plain lines).
  virtual int columnCount() { return 0; }
};

// Releases the terminal for the lifetime of the guard.
class TerminalHandover {
 public:
  // kRedraw puts the program's own screen back; kAsLeft keeps what the
  // external program showed last.
  enum class Return { kRedraw, kAsLeft };

  explicit TerminalHandover(Console& console, Return way = Return::kRedraw)
      : console_(console), way_(way) {
    console_.releaseTerminal();
  }
  TerminalHandover(const TerminalHandover&) = delete;
  TerminalHandover& operator=(const TerminalHandover&) = delete;
  ~TerminalHandover() {
    if (way_ == Return::kAsLeft) {
      console_.reclaimTerminalAsLeft();
    } else {
      console_.reclaimTerminal();
    }
  }

 private:
  Console& console_;
  Return way_;
};

}  // namespace quillora
