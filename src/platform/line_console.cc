/*
 * Serves a console over plain descriptors: text goes out as a stream of bytes, and keys are read
 * by switching the terminal to character mode for the length of one read. Bytes read ahead wait in
 * pending_, which readKey, waitForInput and readLine share, so input typed early is not lost
 * between them. The echo goes off when readKey first needs the terminal, and comes back in
 * readLine and the destructor. Each change of modes is announced to the terminal restore code, so
 * that a crash can undo it.
 */
#include "platform/line_console.h"

#include <curses.h>
#include <poll.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/interrupts.h"
#include "platform/terminal_restore.h"

namespace quillora {
namespace {

constexpr char kEscape = 27;

// tputs takes a bare function without a context argument, so the string to fill is passed through
// here.
std::string* gCapture = nullptr;

int captureByte(int c) {
  gCapture->push_back(static_cast<char>(c));
  return c;
}

// The terminal's clear string for the terminal on fd, with its padding
// worked out, or "" when the terminal type is unknown. Leaves the screen
// library's own terminal, if any, as it was.
std::string terminalClearString(int fd) {
  TERMINAL* const previous = cur_term;
  std::string out;
  int error = 0;
  // With an error pointer given, setupterm returns on an unknown terminal instead of ending the
  // program.
  if (setupterm(nullptr, fd, &error) == OK) {
    const char* const clear = tigetstr("clear");
    if (clear != nullptr && clear != reinterpret_cast<char*>(-1)) {
      gCapture = &out;
      tputs(clear, 1, captureByte);
      gCapture = nullptr;
    }
    del_curterm(cur_term);
  }
  set_curterm(previous);
  return out;
}

bool inForeground(int fd) {
  return ::isatty(fd) == 1 && ::tcgetpgrp(fd) == ::getpgrp();
}

}  // namespace

LineConsole::LineConsole(int inFd, int outFd, int errFd)
    : inFd_(inFd), outFd_(outFd), errFd_(errFd) {}

LineConsole::~LineConsole() { restoreEcho(); }

void LineConsole::stopEcho() {
  if (echoStopped_ || ::tcgetattr(inFd_, &echoModes_) != 0) return;
  termios quiet = echoModes_;
  quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
  // Saved and marked as changed before the change itself, so that a signal in between finds the
  // modes to restore; the mark is then corrected if tcsetattr failed.
  saveTerminalModes(inFd_, echoModes_);
  setTerminalModesChanged(true);
  echoStopped_ = ::tcsetattr(inFd_, TCSANOW, &quiet) == 0;
  setTerminalModesChanged(echoStopped_);
}

void LineConsole::restoreEcho() {
  if (!echoStopped_) return;
  // Only from the foreground: a background write of the modes would stop
  // the program.
  if (inForeground(inFd_)) ::tcsetattr(inFd_, TCSANOW, &echoModes_);
  echoStopped_ = false;
  setTerminalModesChanged(false);
}
void LineConsole::clear() {
  if (::isatty(outFd_) != 1) return;
  if (!clearKnown_) {
    clearString_ = terminalClearString(outFd_);
    clearKnown_ = true;
  }
  write(clearString_);
}

void LineConsole::print(std::string_view text, bool lineEnd) {
  if (!lineEnd) {
    write(text);
    return;
  }
  std::string line(text);
  line += '\n';
  write(line);
}

void LineConsole::moveTo(int, int) {}
void LineConsole::showCursor(bool) {}
void LineConsole::setColour(int) {}

void LineConsole::printError(std::string_view line) {
  std::string text(line);
  text += '\n';
  writeTo(errFd_, text);
}

// Goes on after a partial write: of 10 bytes with 4 taken, the next round offers the other 6. An
// error other than EINTR drops the rest silently.
void LineConsole::writeTo(int fd, std::string_view bytes) const {
  std::size_t done = 0;
  while (done < bytes.size()) {
    if (dropWhenTerminated_ && !writableUnlessTerminated()) return;
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// Waits in slices of 50 ms to notice a termination request; after one, output passes only if there
// is room at once.
bool LineConsole::writableUnlessTerminated() const {
  constexpr int kPollMilliseconds = 50;
  pollfd out{outFd_, POLLOUT, 0};
  for (;;) {
    if (terminationRequested()) {
      out.revents = 0;
      return ::poll(&out, 1, 0) == 1;
    }
    if (::poll(&out, 1, kPollMilliseconds) == 1) return true;
  }
}

// An input that is no terminal never becomes one: asked once.
bool LineConsole::keysReadable() {
  if (inputNotTerminal_) return false;
  inputNotTerminal_ = ::isatty(inFd_) != 1;
  // Asked anew each time, since job control can move the program to the background and back.
  return !inputNotTerminal_ && inForeground(inFd_);
}

void LineConsole::readTerminal(int milliseconds) {
  termios saved{};
  if (::tcgetattr(inFd_, &saved) != 0) return;
  termios character = saved;
  character.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  // With both at 0, read returns at once with whatever is there.
  character.c_cc[VMIN] = 0;
  character.c_cc[VTIME] = 0;
  // With the echo already off, the modes to restore on a crash are the
  // ones from before that.
  if (!echoStopped_) saveTerminalModes(inFd_, saved);
  setTerminalModesChanged(true);
  if (::tcsetattr(inFd_, TCSANOW, &character) == 0) {
    pollfd input{inFd_, POLLIN, 0};
    if (::poll(&input, 1, milliseconds) > 0) {
      char buffer[64];
      const ssize_t n = ::read(inFd_, buffer, sizeof buffer);
      if (n > 0) pending_.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::tcsetattr(inFd_, TCSANOW, &saved);
  setTerminalModesChanged(echoStopped_);
}

std::string LineConsole::readKey() {
  if (pending_.empty()) {
    if (!keysReadable()) return {};
    stopEcho();
    readTerminal(0);
  }
  if (pending_.empty()) return {};
  // An arrow key may arrive as ESC [ A: all pending bytes are dropped and no key is reported. A
  // lone ESC counts as a key.
  if (pending_[0] == kEscape && pending_.size() > 1 &&
      (pending_[1] == '[' || pending_[1] == 'O')) {
    pending_.clear();
    return {};
  }
  char key = pending_[0];
  pending_.erase(0, 1);
  if (key == '\0') return {};
  if (key == '\n') key = '\r';
  return std::string(1, key);
}

bool LineConsole::waitForInput(int milliseconds) {
  if (!pending_.empty()) return true;
  if (keysReadable()) {
    // Keys that arrive stay in pending_ for the next readKey.
    readTerminal(milliseconds);
  } else if (milliseconds > 0) {
    ::usleep(static_cast<useconds_t>(milliseconds) * 1000);
  }
  return !pending_.empty();
}

std::string LineConsole::readLine() {
  restoreEcho();
  const bool terminal = ::isatty(inFd_) == 1;
  // Only an interrupt counted after this point ends the loop; the part of the line read so far is
  // then returned.
  const int interrupts = interruptCount();
  std::string line;
  while (interruptCount() == interrupts) {
    if (pending_.empty()) {
      pollfd input{inFd_, POLLIN, 0};
      const int ready = ::poll(&input, 1, 100);
      if (ready < 0 && errno != EINTR) break;
      if (ready <= 0) continue;
      char buffer[256];
      const ssize_t n = ::read(inFd_, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      pending_.append(buffer, static_cast<std::size_t>(n));
    }
    const std::size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      // From "ab\ncd\n" read in one go, this call returns "ab" and "cd\n" stays pending for the
      // next.
      line += pending_.substr(0, end);
      pending_.erase(0, end + 1);
      break;
    }
    line += pending_;
    pending_.clear();
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // No terminal has echoed this input, so the line is printed to appear in the output.
  if (!terminal) print(line, true);
  return line;
}

}  // namespace quillora
