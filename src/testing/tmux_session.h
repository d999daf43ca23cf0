// A terminal for tests: one command run in a detached tmux session on a tmux
// server of its own, fed keys with send-keys and read back with
// capture-pane. Tests wait for screen content by polling with a deadline.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "testing/temp_dir.h"

namespace quillora {

class TmuxSession {
 public:
  // Starts commandLine (run by /bin/sh) in a pane of columns x rows, with
  // TERM=tmux-256color, no status line and the pane's history kept.
  explicit TmuxSession(const std::string& commandLine, int columns = 80,
                       int rows = 25);
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;
  ~TmuxSession();

  // Returns true iff the session came up.
  bool started() const { return started_; }

  // Key names as tmux knows them ("Up", "Escape", "C-c", "a").
  void sendKey(const std::string& keyName);
  // Bytes given as hexadecimal numbers separated by blanks ("1b 5b 41").
  void sendHex(const std::string& hexBytes);
  // Gives the pane a new size, as a user resizing the terminal does.
  void resize(int columns, int rows);

  // The visible screen, one line per row, trailing blanks removed.
  std::string screen();
  // The pane's history and then the visible screen.
  std::string screenWithHistory();
  // The visible screen with the escape sequences of its colours.
  std::string screenWithEscapes();
  // A tmux format expanded for the pane, e.g. "#{cursor_flag}".
  std::string paneFormat(const std::string& format);

  // Polls screen() until done(screen) holds or the deadline passes. Returns
  // true iff it held; lastScreen() keeps the last screen read.
  bool waitForScreen(
      const std::function<bool(const std::string&)>& done,
      std::chrono::milliseconds deadline = std::chrono::milliseconds(15000));
  bool waitForText(
      const std::string& text,
      std::chrono::milliseconds deadline = std::chrono::milliseconds(15000));
  const std::string& lastScreen() const { return lastScreen_; }

 private:
  std::string tmux(const std::string& arguments);

  TempDir dir_;
  std::string socket_;
  bool started_ = false;
  std::string lastScreen_;
};

// One character cell of a screen read with its escape sequences.
struct ScreenCell {
  char character = ' ';
  int foreground = -1;  // -1 default, 0..7, 8..15 bright, or a 256 index
  bool bold = false;
};

// Parses the output of `capture-pane -p -e` into rows of cells.
std::vector<std::vector<ScreenCell>> parseEscapedScreen(
    const std::string& text);

// Returns true iff file exists, polling until the deadline.
bool waitForFile(const std::string& path, std::chrono::milliseconds deadline =
                                              std::chrono::milliseconds(15000));

}  // namespace quillora
