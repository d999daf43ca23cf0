#include "engine/evolve_step.h"

#include "base/errors.h"

namespace quillora {

EvolveResult evolveStep(const Context&, RandomSource&, const std::string&,
                        const std::string&, const std::string&,
                        const std::string&) {
  throw GeneralError{};  // not built yet
}

}  // namespace quillora
