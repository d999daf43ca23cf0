// Random loaded warriors for the differential tests, the fuzz target and the
// bench: short programs of every opcode, modifier and mode with values
// anywhere in the core (most of them near, where warriors interact), some
// with a PIN. Drawn through `below(n)`, a uniform choice of 0..n-1, so that a
// seeded engine or a fuzzer's bytes can drive it.
#pragma once

#include <string>

#include "mars/redcode.h"

namespace quillora {

template <typename Below>
int randomValue(Below& below, int coresize) {
  switch (below(4)) {
    case 0:
      return static_cast<int>(below(static_cast<unsigned>(coresize)));
    case 1: {  // a few cells back
      const int back = static_cast<int>(below(8));
      return back == 0 ? 0 : coresize - back;
    }
    default:
      return static_cast<int>(
                 below(static_cast<unsigned>(coresize < 12 ? coresize : 12))) %
             coresize;
  }
}

template <typename Below>
mars::Instruction randomInstruction(Below& below, int coresize) {
  mars::Instruction in;
  in.op = static_cast<mars::Opcode>(below(mars::kOpcodeCount));
  in.mod = static_cast<mars::Modifier>(below(mars::kModifierCount));
  in.aMode = static_cast<mars::Mode>(below(mars::kModeCount));
  in.a = randomValue(below, coresize);
  in.bMode = static_cast<mars::Mode>(below(mars::kModeCount));
  in.b = randomValue(below, coresize);
  return in;
}

template <typename Below>
mars::Warrior randomWarrior(Below& below, int coresize, int maxLength,
                            const std::string& name) {
  mars::Warrior warrior;
  const int length =
      1 + static_cast<int>(below(static_cast<unsigned>(maxLength)));
  for (int i = 0; i < length; ++i) {
    warrior.code.push_back(randomInstruction(below, coresize));
  }
  warrior.start = static_cast<int>(below(static_cast<unsigned>(length)));
  warrior.name = name;
  warrior.author = "Generator";
  if (below(8) == 0) warrior.pin = static_cast<long>(below(3));
  return warrior;
}

}  // namespace quillora
