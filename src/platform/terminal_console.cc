/*
 * Sends console calls to plain lines or the full screen, keeping colour and cursor visibility so
 * that values set in plain mode apply once the screen begins.
 */
#include "platform/terminal_console.h"

#include "base/errors.h"

namespace quillora {

void TerminalConsole::beginFullScreen() {
  if (fullScreen_) return;
  screen_.setColour(colour_);
  screen_.showCursor(cursorVisible_);
  fullScreen_ = true;
}

void TerminalConsole::endFullScreen(ScreenConsole::CursorAtEnd cursor) {
  if (!fullScreen_) return;
  screen_.end(cursor);
  fullScreen_ = false;
}

void TerminalConsole::showCursor(bool visible) {
  cursorVisible_ = visible;
  current().showCursor(visible);
}

void TerminalConsole::setColour(int colour) {
  // Checked before storing, so a refused colour leaves colour_ unchanged.
  if (colour < 0 || colour > 15) throw GeneralError{};
  colour_ = colour;
  current().setColour(colour);
}

}  // namespace quillora
