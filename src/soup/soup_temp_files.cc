#include "soup/soup_temp_files.h"

#include "base/text_file.h"
#include "soup/cell_naming.h"

namespace quillora {

void removeSoupTempFiles(const ProgramContext& ctx) {
  for (const char* name :
       {kWinnerTempName, kChildTempName, kRandomTempName, kMigrantTempName}) {
    deleteFile(soupFilePath(ctx, name));
  }
}

}  // namespace quillora
