#include "platform/terminal_restore.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace quillora {
namespace {

// Written by the program, read by a signal handler of the same thread. A
// writer first clears the length, so a handler that interrupts it sees no
// string rather than half of one.
termios gModes;
volatile std::sig_atomic_t gModesFd = -1;
volatile std::sig_atomic_t gModesChanged = 0;
char gReset[kMaxResetBytes];
volatile std::sig_atomic_t gResetLength = 0;

}  // namespace

void saveTerminalModes(int fd, const termios& modes) {
  gModesChanged = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  gModes = modes;
  gModesFd = fd;
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

void setTerminalModesChanged(bool changed) { gModesChanged = changed ? 1 : 0; }

void setTerminalResetString(std::string_view bytes) {
  gResetLength = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  const std::size_t length =
      bytes.size() < sizeof gReset ? bytes.size() : sizeof gReset;
  std::memcpy(gReset, bytes.data(), length);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  gResetLength = static_cast<std::sig_atomic_t>(length);
}

void restoreTerminalFromSignal() {
  const int savedErrno = errno;
  const int length = gResetLength;
  int written = 0;
  while (written < length) {
    const ssize_t n = ::write(STDOUT_FILENO, gReset + written,
                              static_cast<std::size_t>(length - written));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<int>(n);
  }
  if (gModesChanged != 0 && gModesFd >= 0) {
    ::tcsetattr(gModesFd, TCSANOW, &gModes);
  }
  errno = savedErrno;
}

}  // namespace quillora
