#include "tools/benchmark.h"

#include "base/errors.h"

namespace quillora {

bool benchmarkCell(Context&, Console&, Shell&) { throw GeneralError{}; }

}  // namespace quillora
