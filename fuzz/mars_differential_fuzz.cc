// Fights a pair of warriors both ways: the input's bytes choose the options
// (core sizes from 10 to 8000, lengths, distances, process and cycle limits,
// p-space sizes, -f, -F and -P) and two loaded warriors, which are written as
// Redcode for the installed pmars; its -b output must be the built-in
// simulator's, byte for byte.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "mars/battle_options.h"
#include "testing/pmars_oracle.h"
#include "testing/random_redcode.h"

namespace {

using quillora::mars::BattleOptions;
using quillora::mars::Positions;

// Choices read from the input, two bytes each; 0 once it is used up.
class ByteChoices {
 public:
  ByteChoices(const std::uint8_t* data, std::size_t size)
      : data_(data), size_(size) {}
  unsigned operator()(unsigned n) {
    unsigned value = 0;
    for (int i = 0; i < 2 && at_ < size_; ++i)
      value = value << 8 | data_[at_++];
    return value % n;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

BattleOptions chooseOptions(ByteChoices& choose) {
  BattleOptions o;
  static constexpr int kCores[] = {80, 80, 80, 20, 800, 8000};
  const unsigned core = choose(8);
  o.coresize = core < 6 ? kCores[core] : 10 + static_cast<int>(choose(300));
  const int longest = std::min(o.coresize / 2, o.coresize >= 800 ? 20 : 5);
  o.maxLength = 1 + static_cast<int>(choose(static_cast<unsigned>(longest)));
  o.minDistance = o.maxLength + static_cast<int>(choose(static_cast<unsigned>(
                                    o.coresize / 2 - o.maxLength + 1)));
  switch (choose(3)) {
    case 0:
      o.processes = o.coresize;
      break;
    case 1:
      o.processes = 1 + static_cast<int>(choose(8));
      break;
    default:
      o.processes = 1 + static_cast<int>(choose(100000));
      break;
  }
  const long most = o.coresize >= 8000 ? 2000 : 10L * o.coresize;
  o.cycles = choose(2)
                 ? std::min(most, 10L * o.coresize)
                 : 1 + static_cast<long>(choose(static_cast<unsigned>(most)));
  o.rounds = choose(2) ? 1 + static_cast<int>(choose(10)) : 100;
  if (choose(3) == 0) {
    o.pspaceSize =
        1 + static_cast<int>(choose(static_cast<unsigned>(o.coresize)));
  }
  if (choose(2)) {
    o.positions = Positions::kFixedSeries;
  } else {
    o.positions = Positions::kFixed;
    o.fixedPosition =
        o.minDistance +
        static_cast<int>(choose(static_cast<unsigned>(2 * o.coresize)));
  }
  o.permutate = choose(4) == 0;
  return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  ByteChoices choose(data, size);
  std::vector<quillora::DifferentialCase> cases(1);
  quillora::DifferentialCase& c = cases[0];
  c.options = chooseOptions(choose);
  c.first = quillora::randomWarrior(choose, c.options.coresize,
                                    c.options.maxLength, "First");
  c.second = quillora::randomWarrior(choose, c.options.coresize,
                                     c.options.maxLength, "Second");
  quillora::writeWarriors(cases, quillora::fuzz::scratchDir());
  const std::vector<std::string> differences =
      quillora::differencesFromPmars(cases, 1);
  quillora::fuzz::check(
      differences.empty(), differences.empty() ? "" : differences[0],
      std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
