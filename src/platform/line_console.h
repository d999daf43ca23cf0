// The plain line console: start-up and validation messages, the error stops
// and a run without the soup shown. Text goes to standard output as it is
// printed, so every line reaches a file or a pipe at once; there are no
// positions and no colours, and the screen library is never involved.
#pragma once

#include <termios.h>

#include <string>

#include "platform/console.h"

namespace quillora {

class LineConsole final : public Console {
 public:
  // Reads keys and lines from inFd, prints to outFd and reports failures
  // on errFd.
  explicit LineConsole(int inFd = 0, int outFd = 1, int errFd = 2);
  // Gives the terminal its echo back when a key read took it.
  ~LineConsole() override;
  LineConsole(const LineConsole&) = delete;
  LineConsole& operator=(const LineConsole&) = delete;

  // On a terminal, clears it with the terminal's own clear string; prints
  // nothing on a file or a pipe.
  void clear() override;
  // Writes text (and a line end) with one write, before it returns.
  void print(std::string_view text, bool lineEnd = false) override;
  // Writes the line and a line end to the error output.
  void printError(std::string_view line) override;
  // A line console has no positions, cursor or colours: these do nothing.
  void moveTo(int row, int column) override;
  void showCursor(bool visible) override;
  void setColour(int colour) override;
  // Returns "" unless the input is the terminal and the program runs in its
  // foreground. There the terminal is put in character mode only for the
  // moment of the read, so that Esc stops a run; from the first read on it
  // no longer echoes what is typed (a key typed between two reads would
  // land in the middle of the output), until a line input or the end. A lone
  // Esc gives the Esc character; the several bytes an extended key (an arrow)
  // sends together give "", since the only reader of keys here is the run's Esc
  // check. Enter gives "\r".
  std::string readKey() override;
  // Reads up to the line feed (not included); a carriage return before it is
  // dropped. Returns early, with what was read, at the end of the input or
  // when an interrupt arrives. The terminal echoes what is typed; input
  // from a file or a pipe is echoed here.
  std::string readLine() override;
  // Returns true iff a key is waiting, after waiting for one at most
  // milliseconds (less when an interrupt arrives).
  bool waitForInput(int milliseconds) override;
  // From now on, printed text is dropped rather than waited for once a
  // termination has been requested (SIGTERM) while the output cannot take
  // it: for output into a pipe whose reader may stop reading as it ends
  // the program (mpirun ending a job), so that the program's clean-up
  // never waits on a full pipe.
  void dropOutputWhenTerminated() { dropWhenTerminated_ = true; }
  // Nothing to hand over: printed text is never held back.
  void releaseTerminal() override {}
  void reclaimTerminal() override {}

 private:
  bool keysReadable();
  // Turns the terminal's echo off, once, keeping its modes to put back.
  void stopEcho();
  void restoreEcho();
  // Waits until the output can take more; false iff a termination has been
  // requested while it cannot.
  bool writableUnlessTerminated() const;
  // Reads what the terminal holds into pending_, waiting at most
  // milliseconds for the first byte.
  void readTerminal(int milliseconds);
  void write(std::string_view bytes) { writeTo(outFd_, bytes); }
  void writeTo(int fd, std::string_view bytes) const;

  int inFd_;
  int outFd_;
  int errFd_;
  std::string pending_;
  bool echoStopped_ = false;
  termios echoModes_{};  // the terminal's modes before the echo went off
  bool dropWhenTerminated_ = false;
  bool clearKnown_ = false;
  bool inputNotTerminal_ = false;
  std::string clearString_;
};

}  // namespace quillora
