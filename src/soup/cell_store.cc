/*
 * Hands each DiskCells call straight to the text file helpers; nothing is cached, so refresh only
 * tests whether the file opens.
 */
#include "soup/cell_store.h"

#include "base/text_file.h"

namespace quillora {

bool DiskCells::read(const std::string& path, std::string& text) {
  return readTextFile(path, text);
}

bool DiskCells::refresh(const std::string& path) {
  return canOpenForReading(path);
}

void DiskCells::replace(const std::string& path, std::string text) {
  replaceFileAtomically(path, workingFile_, text);
}

}  // namespace quillora
