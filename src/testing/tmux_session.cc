/*
 * Drives a private tmux server through shell command lines. The session's calls go through tmux(),
 * which puts the socket path before the arguments and returns what the command printed. The
 * constructor writes the configuration, starts the session and then asks tmux whether it is there;
 * the destructor kills the server. The screen waits poll screen() until a predicate holds, and
 * parseEscapedScreen turns text such as that of screenWithEscapes() into cells.
 */
#include "testing/tmux_session.h"

#include <stdio.h>
#include <unistd.h>

#include <sstream>
#include <thread>

#include "platform/deadline.h"
#include "platform/shell.h"
#include "platform/system_clock.h"

namespace quillora {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(20);

// Returns standard output. A failed popen gives "" just as a silent command does, and the exit
// status is dropped, so success must be read from the text.
std::string runAndRead(const std::string& commandLine) {
  std::string out;
  FILE* const pipe = ::popen(commandLine.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
    out.append(buffer, n);
  }
  ::pclose(pipe);
  return out;
}

}  // namespace

// socket_ is built from dir_, so dir_ must stay declared before it in the class.
TmuxSession::TmuxSession(const std::string& commandLine, int columns, int rows)
    : socket_(dir_.file("tmux.socket")) {
  // tmux reads the file given with -f when its server starts, so it must be written before the
  // first tmux command.
  spit(dir_.file("tmux.conf"),
       "set -g default-terminal tmux-256color\n"
       "set -g status off\n"
       "set -g history-limit 5000\n");
  // Quoting commandLine as one word keeps popen's shell from acting on its operators; they reach
  // the shell in the pane.
  tmux("-f " + quoteShellArgument(dir_.file("tmux.conf")) +
       " new-session -d -x " + std::to_string(columns) + " -y " +
       std::to_string(rows) + " " + quoteShellArgument(commandLine));
  // The exit status of has-session is turned into the text "up", since text is all that tmux()
  // returns.
  started_ = tmux("has-session 2>/dev/null && echo up") == "up\n";
}

// This runs before the members are destroyed, so the server is told to stop while its socket's
// directory still exists.
TmuxSession::~TmuxSession() { tmux("kill-server 2>/dev/null"); }

// The arguments reach the shell as they are: callers quote what must stay one word and may add
// redirections.
std::string TmuxSession::tmux(const std::string& arguments) {
  return runAndRead("env TERM=xterm-256color tmux -S " +
                    quoteShellArgument(socket_) + " " + arguments);
}

void TmuxSession::sendKey(const std::string& keyName) {
  tmux("send-keys " + quoteShellArgument(keyName));
}

// Left unquoted so that the shell splits at the blanks: "1b 5b 41" becomes three arguments, one
// per byte.
void TmuxSession::sendHex(const std::string& hexBytes) {
  tmux("send-keys -H " + hexBytes);
}

void TmuxSession::resize(int columns, int rows) {
  tmux("resize-window -x " + std::to_string(columns) + " -y " +
       std::to_string(rows));
}

std::string TmuxSession::screen() { return tmux("capture-pane -p"); }

std::string TmuxSession::screenWithHistory() {
  return tmux("capture-pane -p -S -");
}

std::string TmuxSession::screenWithEscapes() {
  return tmux("capture-pane -p -e");
}

std::string TmuxSession::paneFormat(const std::string& format) {
  std::string value = tmux("display-message -p " + quoteShellArgument(format));
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

bool TmuxSession::waitForScreen(
    const std::function<bool(const std::string&)>& done,
    std::chrono::milliseconds deadline) {
  SystemClock clock;
  const Deadline end(clock, deadline);
  while (true) {
    // Stored before the test, so lastScreen() shows the screen that done() judged. The deadline is
    // checked after it, so even a zero deadline gets one look.
    lastScreen_ = screen();
    if (done(lastScreen_)) return true;
    if (end.passed()) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

bool TmuxSession::waitForText(const std::string& text,
                              std::chrono::milliseconds deadline) {
  return waitForScreen(
      [&text](const std::string& s) {
        // Rows are separated by newlines, so text that wraps onto a second row is not found.
        return s.find(text) != std::string::npos;
      },
      deadline);
}

// The pen holds the current colour and weight and is copied into each cell. A cell is one byte, so
// a UTF-8 character of three bytes takes three cells. Empty rows at the end are dropped, so there
// may be fewer rows than the pane has.
std::vector<std::vector<ScreenCell>> parseEscapedScreen(
    const std::string& text) {
  std::vector<std::vector<ScreenCell>> rows(1);
  ScreenCell pen;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') {
      rows.emplace_back();
      continue;
    }
    if (c != '\033') {
      ScreenCell cell = pen;
      cell.character = c;
      rows.back().push_back(cell);
      continue;
    }
    if (i + 1 >= text.size() || text[i + 1] != '[') continue;
    // A sequence ends at its first byte from '@' to '~'. One that the text cuts short ends the
    // parse.
    std::size_t end = i + 2;
    while (end < text.size() && (text[end] < '@' || text[end] > '~')) ++end;
    if (end >= text.size()) break;
    if (text[end] == 'm') {
      std::vector<int> codes;
      std::stringstream parameters(text.substr(i + 2, end - i - 2));
      std::string part;
      while (std::getline(parameters, part, ';')) {
        // An empty parameter counts as 0: ";1" resets the pen and then sets bold.
        codes.push_back(part.empty() ? 0 : std::stoi(part));
      }
      if (codes.empty()) codes.push_back(0);
      for (std::size_t k = 0; k < codes.size(); ++k) {
        const int code = codes[k];
        if (code == 0) {
          pen = ScreenCell{};
        } else if (code == 1) {
          pen.bold = true;
        } else if (code == 22) {
          pen.bold = false;
        } else if (code >= 30 && code <= 37) {
          pen.foreground = code - 30;
        } else if (code == 39) {
          pen.foreground = -1;
        } else if (code >= 90 && code <= 97) {
          pen.foreground = code - 90 + 8;
        } else if (code == 38 && k + 2 < codes.size() && codes[k + 1] == 5) {
          // Skipping the two parameters keeps them from being read as codes of their own: in
          // "38;5;1" the 1 would switch bold on.
          pen.foreground = codes[k + 2];
          k += 2;
        }
      }
    }
    // The loop's own increment then steps past the final byte.
    i = end;
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

bool waitForFile(const std::string& path, std::chrono::milliseconds deadline) {
  SystemClock clock;
  const Deadline end(clock, deadline);
  // This tests existence alone; the file may still be empty or half written when the wait ends.
  while (::access(path.c_str(), F_OK) != 0) {
    if (end.passed()) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

}  // namespace quillora
