/*
 * Walks every cell of the soup once, reading each warrior's header, and sums up species and
 * lengths. Nothing is kept between calls.
 */
#include "hall/soup_figures.h"

#include <set>
#include <string>

#include "base/errors.h"
#include "base/text_file.h"
#include "soup/warrior_header_reader.h"

namespace quillora {

SoupFigures readSoupFigures(const ProgramContext& ctx) {
  std::set<std::string> species;
  long warriors = 0;
  long instructions = 0;
  const int xsize = static_cast<int>(ctx.settings.xsize);
  const int ysize = static_cast<int>(ctx.settings.ysize);
  // Cells are numbered from 1 in both directions.
  for (int y = 1; y <= ysize; ++y) {
    for (int x = 1; x <= xsize; ++x) {
      WarriorHeader header;
      try {
        header = readWarriorHeader(ctx, x, y);
      } catch (const FileError&) {
        continue;
      }
      // A length of 0 means no warrior, so its species does not count either.
      if (header.length == 0) continue;
      ++warriors;
      instructions += header.length;
      species.insert(toLower(header.species));
    }
  }
  SoupFigures figures;
  figures.species = static_cast<int>(species.size());
  // An empty soup keeps the mean at 0 instead of dividing by zero.
  if (warriors > 0) {
    figures.meanLength = static_cast<double>(instructions) / warriors;
  }
  return figures;
}

}  // namespace quillora
