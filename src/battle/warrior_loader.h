// The loaded programs of warrior files for the built-in simulator, each
// assembled once: a file in the program's own cell format is read by the
// program itself (its fixed-width instruction lines are pmars's loaded
// program already); a file in any other form (labels, expressions, EQU,
// FOR, ORG, END with a start) is taken from pmars's listing of the loaded
// program, pmars run once for that text. A file neither way reads (a PIN,
// which the listing does not show; one pmars refuses) has no loaded program
// here, and its battles are fought by pmars. A file's program is kept until
// its text changes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "mars/battle_options.h"
#include "mars/redcode.h"
#include "platform/program_listing.h"
#include "soup/cell_store.h"

namespace quillora {

// The warrior of a text in the program's cell format (warrior_format.h: the
// eight header lines, the instruction lines, "end N", the species line), as
// pmars loads it at coresize; nullopt for any other text.
std::optional<mars::Warrior> readCellWarrior(std::string_view text,
                                             int coresize);

class WarriorLoader {
 public:
  // pmars: the simulator whose listing is asked for; options: the battles'
  // (their core size and lengths assemble the files).
  WarriorLoader(std::unique_ptr<ProgramListing> listing, std::string pmars,
                const mars::BattleOptions& options);

  // The loaded program of the file at path holding text; nullptr when it
  // has none here. cells: the store text was taken from, which lets the
  // file land before pmars lists it; nullptr: the file holds text.
  std::shared_ptr<const mars::Warrior> load(const std::string& path,
                                            const std::string& text,
                                            CellStore* cells = nullptr);

 private:
  std::shared_ptr<const mars::Warrior> assemble(const std::string& path,
                                                const std::string& text,
                                                CellStore* cells);

  struct Loaded {
    std::string text;
    std::shared_ptr<const mars::Warrior> warrior;
  };

  std::unique_ptr<ProgramListing> listing_;
  std::string pmars_;
  mars::BattleOptions options_;
  std::unordered_map<std::string, Loaded> byPath_;
};

}  // namespace quillora
