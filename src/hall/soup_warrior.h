// A warrior of the soup the hall keeper may measure: a child the run bred,
// the winner that bred it, or the run's best cell as it is now.
#pragma once

#include <optional>
#include <string>

#include "settings/program_context.h"

namespace quillora {

struct SoupWarrior {
  std::string path;
  std::string text;  // the whole file
  std::string cell;  // its cell's name, as the hall records it
  float generation = 0;
  std::string origin;
  long fights = 0;  // the run's fights when it was taken
};

// The warrior now in the cell of child's first parent (the winner that bred
// it, named by its ";parent" line), if that is a cell of the soup holding a
// warrior.
std::optional<SoupWarrior> parentNow(const ProgramContext& ctx,
                                     const SoupWarrior& child);

// warrior's cell as it is now, if it holds a warrior.
std::optional<SoupWarrior> cellNow(SoupWarrior warrior);

}  // namespace quillora
