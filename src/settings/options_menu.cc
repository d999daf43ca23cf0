/*
 * Lets the user change seven settings in place: optionsMenu() draws the menu, waits for one of its
 * keys, applies the choice to ctx.settings and draws again, until X or an interrupt. Typed entries
 * are checked before they are stored, and a refused one leaves the setting as it was without a
 * message. Each wait first throws away keys typed ahead.
 */
#include "settings/options_menu.h"

#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "base/number_text.h"
#include "base/text_file.h"
#include "platform/interrupts.h"

namespace quillora {
namespace {

// Counts reads, not keys: reads that find no key use it up too.
constexpr int kDiscardedKeyReads = 200;
// Pause between two empty key polls, so that waiting does not spin a core.
constexpr std::chrono::milliseconds kPollPause{5};

const char* colorMethodName(float method) {
  if (method == 0) return "by size";
  if (method == 1) return "by origin";
  return "by species";
}

void drawMenu(const Settings& s, Console& console) {
  console.setColour(static_cast<int>(s.textcolor));
  console.clear();
  console.print("", true);
  console.print("", true);
  console.print(
      std::string("     (A) Color method   ") + colorMethodName(s.colormethod),
      true);
  // Numbers bring their own leading sign space, so these labels end one column earlier than the
  // text ones.
  console.print("     (B) Color shift   " + numberText(s.colorshift), true);
  console.print("     (C) Text color    " + numberText(s.textcolor), true);
  console.print("     (D) Bench rounds  " + numberText(s.benchrounds), true);
  console.print(std::string("     (E) Bench fixed    ") +
                    (s.benchfixed != 0 ? "yes" : "no"),
                true);
  console.print("     (F) Bench dir      " + s.benchdir, true);
  console.print("     (G) PMARSV parms   " + s.vparms, true);
  console.print("     (X) Exit", true);
  console.print("", true);
}

// Waits for a key after discarding what was typed ahead. Returns the key in
// upper case, "" for a key of two characters, or "X" once ctrl-c was pressed.
std::string waitForKey(Console& console) {
  for (int i = 0; i < kDiscardedKeyReads; ++i) console.readKey();
  for (;;) {
    const std::string key = console.readKey();
    if (key.size() == 1) {
      const char c = key[0];
      return std::string(
          1, c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    if (!key.empty()) return "";
    // Looked at only when no key is waiting, so a pending key is handled before an interrupt ends
    // the menu.
    if (interruptCount() != 0) return "X";
    std::this_thread::sleep_for(kPollPause);
  }
}

// Prints prompt and returns the numeric value of the line typed.
float promptNumber(Console& console, const char* prompt) {
  console.print(prompt);
  return readNumber(console.readLine());
}

// True iff v is a whole number with low <= v < limit.
bool wholeBelow(float v, float low, float limit) {
  // 2.5 fails since trunc gives 2; NaN fails the first comparison.
  return v >= low && v < limit && v == std::trunc(v);
}

}  // namespace

void optionsMenu(ProgramContext& ctx, Console& console) {
  Settings& s = ctx.settings;
  for (;;) {
    drawMenu(s, console);
    std::string key;
    do {
      // Unlisted keys are dropped without a redraw, but each new wait discards another 200 reads.
      key = waitForKey(console);
    } while (key.size() != 1 ||
             std::string("ABCDEFGX").find(key[0]) == std::string::npos);
    switch (key[0]) {
      case 'A':
        // Cycles 0, 1, 2 and back to 0.
        s.colormethod = s.colormethod + 1 > 2 ? 0 : s.colormethod + 1;
        break;
      case 'B': {
        const float v = promptNumber(console, "     Enter color shift: ");
        // An empty line reads as 0, which is accepted here but lies below the lower bound for C
        // and D.
        if (wholeBelow(v, 0, 15)) s.colorshift = v;
        break;
      }
      case 'C': {
        const float v = promptNumber(console, "     Enter text color: ");
        // 1 to 15 pass, within the range TerminalConsole::setColour() accepts; drawMenu() uses the
        // value on the next round.
        if (wholeBelow(v, 1, 16)) s.textcolor = v;
        break;
      }
      case 'D': {
        const float v = promptNumber(console, "     Enter bench rounds: ");
        if (wholeBelow(v, 1, 10000)) s.benchrounds = v;
        break;
      }
      case 'E':
        s.benchfixed = s.benchfixed != 0 ? 0 : 1;
        break;
      case 'F': {
        console.print("     Enter bench directory: ");
        const std::string line = console.readLine();
        const std::string_view dir = trimSpaces(line);
        if (!dir.empty()) s.benchdir = std::string(dir);
        break;
      }
      case 'G': {
        console.print("     Enter PMARSV parms: ");
        std::string line = console.readLine();
        // Kept as typed, spaces included; only an empty line is refused.
        if (!line.empty()) s.vparms = std::move(line);
        break;
      }
      default:
        return;
    }
  }
}

}  // namespace quillora
