// The last-resort restoration of the terminal for a program that a signal
// ends before it can clean up (a crash, SIGQUIT). The consoles record here
// how to undo what they did to the terminal; the fatal-signal handler of
// interrupts.cc replays it with async-signal-safe calls only.
#pragma once

#include <termios.h>

#include <string_view>

namespace quillora {

// Records modes as the ones to put back on the terminal open as fd.
void saveTerminalModes(int fd, const termios& modes);
// Tells whether the terminal currently differs from the saved modes.
void setTerminalModesChanged(bool changed);
// Bytes that put the terminal's display back in order (attributes, cursor
// visibility, keypad mode, cursor position); "" when none are needed. At
// most kMaxResetBytes are kept.
inline constexpr int kMaxResetBytes = 512;
void setTerminalResetString(std::string_view bytes);

// Writes the reset string to standard output and puts the saved modes back
// where they were changed. Async-signal-safe.
void restoreTerminalFromSignal();

}  // namespace quillora
