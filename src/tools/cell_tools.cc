#include "tools/cell_tools.h"

#include "base/errors.h"

namespace quillora {

bool listCell(Context&, Console&, Shell&) { throw GeneralError{}; }
bool runCell(Context&, Console&, Shell&) { throw GeneralError{}; }
bool battleCell(Context&, Console&, Shell&, char) { throw GeneralError{}; }
void listFile(Context&, Console&, Shell&, const std::string&) {
  throw GeneralError{};
}

}  // namespace quillora
