// quillora --fight [pmars's options] FILE1 FILE2: one battle of the
// built-in simulator, printed as pmars -b prints it, so that a script that
// calls pmars -b can call the program instead.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/program_listing.h"

namespace quillora {

struct FightOutcome {
  // True iff the battle is pmars's to fight (a file the built-in cannot
  // load, an option or battle it does not fight as pmars would): run the
  // set-up's pmars with the same arguments instead.
  bool byPmars = false;
  // What pmars -b prints on standard output for the battle.
  std::string output;
};

// Fights the battle of arguments (pmars's command line after its name),
// the files assembled as pmars assembles them (listing asks pmars for
// those not in the program's cell format). Positions without -f or -F come
// from the system's random source, as pmars's from the clock.
FightOutcome fightCommand(const std::vector<std::string>& arguments,
                          std::unique_ptr<ProgramListing> listing);

}  // namespace quillora
