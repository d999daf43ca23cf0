/*
 * Reads the cells around two fighters into a flat list that find searches by position; each
 * position gets one entry, whatever the outcome of its read.
 */
#include "soup/cell_texts.h"

#include "base/errors.h"
#include "base/text_file.h"

namespace quillora {

void CellTexts::readAround(const ProgramContext& ctx, CellPos first,
                           CellPos second) {
  // Two centres with eight neighbours each make at most 18 entries.
  entries_.reserve(18);
  read(ctx, first);
  read(ctx, second);
  for (const CellPos centre : {first, second}) {
    for (int d = 0; d < 8; ++d) {
      read(ctx, neighbourOf(centre.x, centre.y, d));
    }
  }
}

CellTexts::State CellTexts::find(CellPos pos, const std::string*& text) const {
  for (const Entry& entry : entries_) {
    if (entry.pos == pos) {
      // Points into entries_, so a later readAround can invalidate it.
      text = &entry.text;
      return entry.state;
    }
  }
  return State::kNotRead;
}

void CellTexts::read(const ProgramContext& ctx, CellPos pos) {
  for (const Entry& entry : entries_) {
    if (entry.pos == pos) return;
  }
  Entry entry;
  entry.pos = pos;
  try {
    entry.state = readTextFile(cellPath(ctx, pos.x, pos.y), entry.text)
                      ? State::kRead
                      : State::kMissing;
  } catch (const FileError&) {
    entry.state = State::kNotRead;
    // Drops whatever part was read before the failure.
    entry.text.clear();
  }
  entries_.push_back(std::move(entry));
}

}  // namespace quillora
