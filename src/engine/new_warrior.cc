#include "engine/new_warrior.h"

#include "base/errors.h"

namespace quillora {

NewWarrior newCellWarrior(Context&, Console&, Shell&, RandomSource&,
                          const CellFile&) {
  throw GeneralError{};  // not built yet
}

}  // namespace quillora
