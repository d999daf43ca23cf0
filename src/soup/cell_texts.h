// Cell files read ahead of the steps that need them: while a battle runs,
// both fighters and their neighbours are read, so that recording the win and
// surveying the winner's neighbours find their texts in memory. Nothing else
// writes cell files while a battle runs, so a text read then is the text the
// file still holds when the step after the battle would read it, except for
// the files that step writes itself.
#pragma once

#include <string>
#include <vector>

#include "settings/program_context.h"
#include "soup/cell_naming.h"

namespace quillora {

class CellTexts {
 public:
  enum class State {
    kNotRead,  // not read ahead (or failed while being read): read the file
    kMissing,  // could not be opened
    kRead,
  };

  // Reads the cell files of first, second and their neighbours (directions
  // 0..7 from each, without wrap-around, as the survey of neighbours reads
  // them). Never throws for a file: one that cannot be read stays kNotRead.
  void readAround(const ProgramContext& ctx, CellPos first, CellPos second);

  // The state of the cell at pos; text is set when it is kRead.
  State find(CellPos pos, const std::string*& text) const;

 private:
  struct Entry {
    CellPos pos;
    State state = State::kNotRead;
    std::string text;
  };

  void read(const ProgramContext& ctx, CellPos pos);

  std::vector<Entry> entries_;
};

}  // namespace quillora
