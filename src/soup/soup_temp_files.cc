/*
 * Builds the working file names of the writers and deletes all working files by name.
 */
#include "soup/soup_temp_files.h"

#include "base/text_file.h"
#include "soup/cell_naming.h"

namespace quillora {

std::string cellWriterTempName(int writer) {
  // Writers count from 0, names from 1.
  return "writer" + std::to_string(writer + 1) + ".tmp";
}

void removeSoupTempFiles(const ProgramContext& ctx) {
  for (const char* name : {kWinnerTempName, kChildTempName, kRandomTempName,
                           kMigrantTempName, kLandingTempName}) {
    deleteFile(soupFilePath(ctx, name));
  }
  // Tries every possible writer name, however many writers ran.
  for (int writer = 0; writer < kMaxCellWriters; ++writer) {
    deleteFile(soupFilePath(ctx, cellWriterTempName(writer)));
  }
}

}  // namespace quillora
