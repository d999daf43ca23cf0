// The program's start before the menu: the banner, the set-up that prepares
// the soup directory, the test warrior and every derived value, the refusal
// to start beside a stop file, the stop instructions and the short pause
// that lets the user read them.
#pragma once

#include <string>

#include "control/context.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/random_source.h"

namespace quillora {

inline constexpr const char* kBannerLines[] = {
    " Quillora Corewar Evolver ",
    " Version 1.1a(Q) 09.06.01 ",
    " Warriors bred by battles ",
};

inline constexpr const char* kProbeFileName = "testdir.tmp";

// The five lines of the test warrior, each ended by CR LF.
std::string testWarriorText();

// Clears the screen and prints three empty lines, the banner and two empty
// lines.
void printBanner(Console& console, bool clearFirst = true);

// Seeds the random source from the time of day.
void seedRandom(RandomSource& random, Clock& clock);

// Runs the set-up on validated settings: display cache, soup directory
// (created when it cannot hold a file), test warrior (when testnew is on),
// random warm-up, derived values and the cursor on (1, 1), then
// the stop file check. Returns false iff the stop file exists, after printing
// "<deletefile> exists, not running.". Throws GeneralError when the soup
// directory cannot hold a file even after it was created, or the test
// warrior cannot be written.
bool setUp(Context& ctx, Console& console, Clock& clock, RandomSource& random);

// "Don't press any keys while evolving" and how a run is stopped. Without
// keyboard (standard input is no terminal: a nohup log, a pipe) no key can
// stop it, and only the stop file is named.
void printStopInstructions(const Context& ctx, Console& console,
                           bool keyboard = true);

// Waits until the clock, in whole seconds, has passed 3 seconds beyond its
// reading at the start (3 to 4 seconds). Returns true iff the pause ran to
// its end; false as soon as an interrupt (ctrl-c) is pending.
bool pauseBeforeStart(Clock& clock);

}  // namespace quillora
