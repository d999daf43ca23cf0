// The rules are pmars's sim.c, step for step: the order in which the operands
// are evaluated and written back, which value each modifier reads, the order
// of the writes of DIV and MOD before a division by zero kills the process,
// the two pushes of SPL and the queue limit, p-space cell 0 as the last
// round's result, and the draws of positions and first movers.
#include "mars/battle.h"

#include <algorithm>
#include <cstdint>

namespace quillora::mars {
namespace {

constexpr int code(Opcode op, Modifier mod) {
  return static_cast<int>(op) * 8 + static_cast<int>(mod);
}

// A mode as a core cell keeps it: # and $, or an indirection with the flags
// of its field and its decrement or increment, each tested by one bit.
constexpr std::uint8_t kImmediate = 0;
constexpr std::uint8_t kDirect = 1;
constexpr std::uint8_t kIndirect = 2;
constexpr std::uint8_t kThroughA = 4;
constexpr std::uint8_t kPredecrement = 8;
constexpr std::uint8_t kPostincrement = 16;
constexpr std::uint8_t kCellModes[kModeCount] = {
    kImmediate,                               // #
    kDirect,                                  // $
    kIndirect,                                // @
    kIndirect | kPredecrement,                // <
    kIndirect | kPostincrement,               // >
    kIndirect | kThroughA,                    // *
    kIndirect | kThroughA | kPredecrement,    // {
    kIndirect | kThroughA | kPostincrement};  // }

// pmars's random number generator (pos.c), on its 64-bit long.
std::int64_t nextSeed(std::int64_t seed) {
  std::int64_t next = 16807 * (seed % 127773) - 2836 * (seed / 127773);
  if (next < 0) next += 2147483647;
  return next;
}

// pmars's own codes of a mode: # $ @ < > as 0..4, * { } as 0x82..0x84.
int pmarsModeCode(Mode mode) {
  const int m = static_cast<int>(mode);
  return m < 5 ? m : (m - 3) | 0x80;
}

// The seed of -f: the checksum of both warriors' code (sim.c).
std::int64_t checksum(const Warrior& first, const Warrior& second) {
  std::int64_t sum = 0;
  int shuffle = 0;
  for (const Warrior* warrior : {&first, &second}) {
    for (const Instruction& i : warrior->code) {
      sum += code(i.op, i.mod) ^ shuffle++;
      sum += pmarsModeCode(i.aMode) ^ shuffle++;
      sum += pmarsModeCode(i.bMode) ^ shuffle++;
      sum += i.a ^ shuffle++;
      sum += i.b ^ shuffle++;
    }
  }
  return sum;
}

bool validWarrior(const Warrior& warrior, const BattleOptions& options) {
  if (warrior.code.empty() ||
      static_cast<int>(warrior.code.size()) > options.maxLength ||
      warrior.start < 0 ||
      warrior.start >= static_cast<int>(warrior.code.size())) {
    return false;
  }
  for (const Instruction& i : warrior.code) {
    if (static_cast<int>(i.op) >= kOpcodeCount ||
        static_cast<int>(i.mod) >= kModifierCount ||
        static_cast<int>(i.aMode) >= kModeCount ||
        static_cast<int>(i.bMode) >= kModeCount || i.a < 0 ||
        i.a >= options.coresize || i.b < 0 || i.b >= options.coresize) {
      return false;
    }
  }
  return true;
}

// pmars's p-space sharing for two warriors: the second shares the first's iff
// the first has a PIN equal to the second's (an absent PIN counting as 0
// there, as pmars leaves it).
bool sharePspace(const Warrior& first, const Warrior& second) {
  return first.pin.has_value() && *first.pin == second.pin.value_or(0);
}

// Writes `warrior`'s code to the cells from `at` on.
void load(const Warrior& warrior, CoreCell* at) {
  for (const Instruction& i : warrior.code) {
    *at++ = CoreCell{i.a, i.b, static_cast<std::uint8_t>(code(i.op, i.mod)),
                     kCellModes[static_cast<int>(i.aMode)],
                     kCellModes[static_cast<int>(i.bMode)]};
  }
}

}  // namespace

std::string battleError(const BattleOptions& options, const Warrior& first,
                        const Warrior& second) {
  const int distance = effectiveMinDistance(options);
  const int pspace = effectivePspaceSize(options);
  if (options.maxLength < 1 || options.maxLength > 1000) {
    return "The maximum length is outside 1..1000";
  }
  if (distance < options.maxLength) {
    return "Warrior distance cannot be smaller than warrior length";
  }
  if (options.coresize < 2 * static_cast<long>(distance)) {
    return "Core size is too small";
  }
  if (options.processes < 1 || options.cycles < 1 || options.rounds < 0) {
    return "The processes, cycles and rounds must be positive";
  }
  if (options.cycles > (1L << 40)) return "Too many cycles";
  if (pspace < 1 || pspace > options.coresize) {
    return "P-space is bigger than core";
  }
  if (options.positions == Positions::kFixed &&
      (options.fixedPosition < distance || options.fixedPosition > (1 << 30))) {
    return "Position of warrior #2 cannot be smaller than warrior distance";
  }
  if (!validWarrior(first, options) || !validWarrior(second, options)) {
    return "A warrior is empty, too long or not loaded for this core";
  }
  return "";
}

namespace {

// What stays of a warrior through a round: the ring its processes' addresses
// go round in, and its p-space.
struct Side {
  int* begin;
  int* end;
  int* pspace;      // cells 1..size-1, shared or its own
  int* lastResult;  // cell 0, always its own
};

// Its processes: the next to run at head, the next free place at tail, and
// how many it has. Kept apart from Side so that the round's loop holds both
// warriors' in registers.
struct Queue {
  int* head;
  int* tail;
  int tasks;
};

[[gnu::always_inline]] inline void push(const Side& side, Queue& queue,
                                        int address) {
  *queue.tail = address;
  if (++queue.tail == side.end) queue.tail = side.begin;
}

struct Limits {
  int coresize;
  int processes;
  int pspaceSize;
};

constexpr int kNoPush = -1;
constexpr int kDie = -2;

// The address an operand points at, with the A and B values of the cell
// there as they were read, after its decrement and before its increment.
struct Operand {
  int address;
  int a;
  int b;
};

inline Operand evaluate(CoreCell* core, int coresize, int pc, int value,
                        std::uint8_t mode, int ownA, int ownB) {
  if (mode == kImmediate) return {pc, ownA, ownB};
  int address = value + pc;
  if (address >= coresize) address -= coresize;
  CoreCell& pointer = core[address];
  if (mode == kDirect) return {address, pointer.a, pointer.b};
  int& field = mode & kThroughA ? pointer.a : pointer.b;
  int offset = field;
  if (mode & kPredecrement) {
    if (--offset < 0) offset = coresize - 1;
    field = offset;
  }
  address += offset;
  if (address >= coresize) address -= coresize;
  const Operand operand{address, core[address].a, core[address].b};
  if (mode & kPostincrement) {
    if (++offset == coresize) offset = 0;
    field = offset;
  }
  return operand;
}

// Executes the next process of `side`; returns false iff that was its last.
[[gnu::always_inline]] inline bool step(CoreCell* core, const Limits& limits,
                                        const Side& side, Queue& queue) {
  const int coresize = limits.coresize;
  const int pc = *queue.head;
  if (++queue.head == side.end) queue.head = side.begin;
  const CoreCell ir = core[pc];
  // The A operand is evaluated before the B operand, whose own fields are
  // the instruction's as it was fetched.
  const Operand opA = evaluate(core, coresize, pc, ir.a, ir.aMode, ir.a, ir.b);
  const Operand opB = evaluate(core, coresize, pc, ir.b, ir.bMode, ir.a, ir.b);
  const int aa = opA.a;
  const int ab = opA.b;
  const int ba = opB.a;
  const int bb = opB.b;
  CoreCell& target = core[opB.address];
  const int next = pc + 1 == coresize ? 0 : pc + 1;
  auto skip = [pc, coresize] {
    return pc + 2 >= coresize ? pc + 2 - coresize : pc + 2;
  };
  auto add = [coresize](int x, int y) {
    const int sum = x + y;
    return sum >= coresize ? sum - coresize : sum;
  };
  auto sub = [coresize](int x, int y) {
    const int difference = x - y;
    return difference < 0 ? difference + coresize : difference;
  };
  auto mul = [coresize](int x, int y) {
    return static_cast<int>(static_cast<std::uint64_t>(x) *
                            static_cast<std::uint64_t>(y) %
                            static_cast<std::uint64_t>(coresize));
  };
  auto pspaceRead = [&](int index) {
    index %= limits.pspaceSize;
    return index ? side.pspace[index] : *side.lastResult;
  };
  auto pspaceWrite = [&](int index, int value) {
    index %= limits.pspaceSize;
    (index ? side.pspace[index] : *side.lastResult) = value;
  };

  // Where the process goes on: an address, kNoPush (SPL pushed its own) or
  // kDie.
  int to = next;
  using O = Opcode;
  using M = Modifier;
  switch (ir.op) {
    case code(O::kMov, M::kA):
      target.a = aa;
      break;
    case code(O::kMov, M::kB):
      target.b = ab;
      break;
    case code(O::kMov, M::kAB):
      target.b = aa;
      break;
    case code(O::kMov, M::kBA):
      target.a = ab;
      break;
    case code(O::kMov, M::kF):
      target.a = aa;
      target.b = ab;
      break;
    case code(O::kMov, M::kX):
      target.b = aa;
      target.a = ab;
      break;
    case code(O::kMov, M::kI): {
      const CoreCell& source = core[opA.address];
      target = CoreCell{aa, ab, source.op, source.aMode, source.bMode};
      break;
    }

#define QUILLORA_ARITHMETIC(OP, FN) \
  case code(O::OP, M::kA):          \
    target.a = FN(ba, aa);          \
    break;                          \
  case code(O::OP, M::kB):          \
    target.b = FN(bb, ab);          \
    break;                          \
  case code(O::OP, M::kAB):         \
    target.b = FN(bb, aa);          \
    break;                          \
  case code(O::OP, M::kBA):         \
    target.a = FN(ba, ab);          \
    break;                          \
  case code(O::OP, M::kF):          \
  case code(O::OP, M::kI):          \
    target.a = FN(ba, aa);          \
    target.b = FN(bb, ab);          \
    break;                          \
  case code(O::OP, M::kX):          \
    target.b = FN(bb, aa);          \
    target.a = FN(ba, ab);          \
    break;
      QUILLORA_ARITHMETIC(kAdd, add)
      QUILLORA_ARITHMETIC(kSub, sub)
      QUILLORA_ARITHMETIC(kMul, mul)
#undef QUILLORA_ARITHMETIC

// A division by zero kills the process, after the other half of .F, .I or .X
// has been written.
#define QUILLORA_DIVISION(OP, SIGN) \
  case code(O::OP, M::kA):          \
    if (aa)                         \
      target.a = ba SIGN aa;        \
    else                            \
      to = kDie;                    \
    break;                          \
  case code(O::OP, M::kB):          \
    if (ab)                         \
      target.b = bb SIGN ab;        \
    else                            \
      to = kDie;                    \
    break;                          \
  case code(O::OP, M::kAB):         \
    if (aa)                         \
      target.b = bb SIGN aa;        \
    else                            \
      to = kDie;                    \
    break;                          \
  case code(O::OP, M::kBA):         \
    if (ab)                         \
      target.a = ba SIGN ab;        \
    else                            \
      to = kDie;                    \
    break;                          \
  case code(O::OP, M::kF):          \
  case code(O::OP, M::kI):          \
    if (aa) target.a = ba SIGN aa;  \
    if (ab) target.b = bb SIGN ab;  \
    if (!aa || !ab) to = kDie;      \
    break;                          \
  case code(O::OP, M::kX):          \
    if (ab) target.a = ba SIGN ab;  \
    if (aa) target.b = bb SIGN aa;  \
    if (!aa || !ab) to = kDie;      \
    break;
      QUILLORA_DIVISION(kDiv, /)
      QUILLORA_DIVISION(kMod, %)
#undef QUILLORA_DIVISION

    case code(O::kJmz, M::kA):
    case code(O::kJmz, M::kBA):
      if (!ba) to = opA.address;
      break;
    case code(O::kJmz, M::kB):
    case code(O::kJmz, M::kAB):
      if (!bb) to = opA.address;
      break;
    case code(O::kJmz, M::kF):
    case code(O::kJmz, M::kX):
    case code(O::kJmz, M::kI):
      if (!ba && !bb) to = opA.address;
      break;

    case code(O::kJmn, M::kA):
    case code(O::kJmn, M::kBA):
      if (ba) to = opA.address;
      break;
    case code(O::kJmn, M::kB):
    case code(O::kJmn, M::kAB):
      if (bb) to = opA.address;
      break;
    case code(O::kJmn, M::kF):
    case code(O::kJmn, M::kX):
    case code(O::kJmn, M::kI):
      if (ba || bb) to = opA.address;
      break;

    // The decrement is written to the cell; the test reads the value the
    // operand saw.
    case code(O::kDjn, M::kA):
    case code(O::kDjn, M::kBA):
      if (--target.a < 0) target.a = coresize - 1;
      if (ba != 1) to = opA.address;
      break;
    case code(O::kDjn, M::kB):
    case code(O::kDjn, M::kAB):
      if (--target.b < 0) target.b = coresize - 1;
      if (bb != 1) to = opA.address;
      break;
    case code(O::kDjn, M::kF):
    case code(O::kDjn, M::kX):
    case code(O::kDjn, M::kI):
      if (--target.b < 0) target.b = coresize - 1;
      if (--target.a < 0) target.a = coresize - 1;
      if (ba != 1 || bb != 1) to = opA.address;
      break;

#define QUILLORA_COMPARISON(OP, EQUAL, UNEQUAL)                  \
  case code(O::OP, M::kA):                                       \
    to = ba == aa ? EQUAL : UNEQUAL;                             \
    break;                                                       \
  case code(O::OP, M::kB):                                       \
    to = bb == ab ? EQUAL : UNEQUAL;                             \
    break;                                                       \
  case code(O::OP, M::kAB):                                      \
    to = bb == aa ? EQUAL : UNEQUAL;                             \
    break;                                                       \
  case code(O::OP, M::kBA):                                      \
    to = ba == ab ? EQUAL : UNEQUAL;                             \
    break;                                                       \
  case code(O::OP, M::kF):                                       \
    to = ba == aa && bb == ab ? EQUAL : UNEQUAL;                 \
    break;                                                       \
  case code(O::OP, M::kX):                                       \
    to = bb == aa && ba == ab ? EQUAL : UNEQUAL;                 \
    break;                                                       \
  case code(O::OP, M::kI): {                                     \
    const CoreCell& x = core[opA.address];                       \
    to = target.op == x.op && target.aMode == x.aMode &&         \
                 target.bMode == x.bMode && ba == aa && bb == ab \
             ? EQUAL                                             \
             : UNEQUAL;                                          \
    break;                                                       \
  }
      QUILLORA_COMPARISON(kCmp, skip(), next)
      QUILLORA_COMPARISON(kSeq, skip(), next)
      QUILLORA_COMPARISON(kSne, next, skip())
#undef QUILLORA_COMPARISON

    case code(O::kSlt, M::kA):
      if (ba > aa) to = skip();
      break;
    case code(O::kSlt, M::kB):
      if (bb > ab) to = skip();
      break;
    case code(O::kSlt, M::kAB):
      if (bb > aa) to = skip();
      break;
    case code(O::kSlt, M::kBA):
      if (ba > ab) to = skip();
      break;
    case code(O::kSlt, M::kF):
    case code(O::kSlt, M::kI):
      if (ba > aa && bb > ab) to = skip();
      break;
    case code(O::kSlt, M::kX):
      if (bb > aa && ba > ab) to = skip();
      break;

    case code(O::kLdp, M::kA):
      target.a = pspaceRead(aa);
      break;
    case code(O::kLdp, M::kB):
    case code(O::kLdp, M::kF):
    case code(O::kLdp, M::kX):
    case code(O::kLdp, M::kI):
      target.b = pspaceRead(ab);
      break;
    case code(O::kLdp, M::kAB):
      target.b = pspaceRead(aa);
      break;
    case code(O::kLdp, M::kBA):
      target.a = pspaceRead(ab);
      break;

    case code(O::kStp, M::kA):
      pspaceWrite(ba, aa);
      break;
    case code(O::kStp, M::kB):
    case code(O::kStp, M::kF):
    case code(O::kStp, M::kX):
    case code(O::kStp, M::kI):
      pspaceWrite(bb, ab);
      break;
    case code(O::kStp, M::kAB):
      pspaceWrite(bb, aa);
      break;
    case code(O::kStp, M::kBA):
      pspaceWrite(ba, ab);
      break;

// Every modifier of an opcode that ignores it.
// clang-format off
#define QUILLORA_ANY_MODIFIER(OP)                     \
  case code(O::OP, M::kA): case code(O::OP, M::kB):   \
  case code(O::OP, M::kAB): case code(O::OP, M::kBA): \
  case code(O::OP, M::kF): case code(O::OP, M::kX):   \
  case code(O::OP, M::kI)
    QUILLORA_ANY_MODIFIER(kJmp):
      to = opA.address;
      break;
    QUILLORA_ANY_MODIFIER(kSpl):
      // The next instruction first; the new process only below the limit.
      push(side, queue, next);
      to = kNoPush;
      if (queue.tasks < limits.processes) {
        ++queue.tasks;
        to = opA.address;
      }
      break;
    QUILLORA_ANY_MODIFIER(kDat):
      to = kDie;
      break;
    QUILLORA_ANY_MODIFIER(kNop):
      break;
// clang-format on
#undef QUILLORA_ANY_MODIFIER
    default:  // no other codes are loaded
      __builtin_unreachable();
  }
  if (to >= 0) {
    push(side, queue, to);
  } else if (to == kDie) {
    return --queue.tasks != 0;
  }
  return true;
}

// Runs one loaded round of `cycles` steps a side, sides[first] moving
// first, each from one process at its start. Returns the side that lost its
// last process, -1 for a tie; sets *cancelled and stops once the flag is
// seen.
int runRound(CoreCell* core, const Limits limits, const Side* sides,
             const int* starts, int first, long cycles,
             const std::atomic<bool>* cancel, bool* cancelled) {
  constexpr long kCyclesBetweenPolls = 1 << 13;
  const Side& one = sides[first];
  const Side& two = sides[1 - first];
  Queue queueOne{one.begin, one.begin + 1, 1};
  Queue queueTwo{two.begin, two.begin + 1, 1};
  if (queueOne.tail == one.end) queueOne.tail = one.begin;
  if (queueTwo.tail == two.end) queueTwo.tail = two.begin;
  *one.begin = starts[first];
  *two.begin = starts[1 - first];
  while (cycles > 0) {
    if (cancel && cancel->load(std::memory_order_relaxed)) {
      *cancelled = true;
      return -1;
    }
    long chunk = std::min(cycles, kCyclesBetweenPolls);
    cycles -= chunk;
    for (; chunk > 0; --chunk) {
      if (!step(core, limits, one, queueOne)) return first;
      if (!step(core, limits, two, queueTwo)) return 1 - first;
    }
  }
  return -1;
}

}  // namespace

BattleResult Mars::fight(const BattleOptions& options, const Warrior& first,
                         const Warrior& second, PositionSource* positions,
                         const std::atomic<bool>* cancel) {
  const int coresize = options.coresize;
  const int distance = effectiveMinDistance(options);
  const int pspaceSize = effectivePspaceSize(options);
  const int places = coresize + 1 - 2 * distance;
  const Limits limits{coresize, options.processes, pspaceSize};

  core_.resize(static_cast<std::size_t>(coresize));
  CoreCell* const core = core_.data();
  // No warrior has more processes than the steps it runs, plus its first.
  const int capacity =
      static_cast<int>(std::min<long>(options.processes, options.cycles + 1));
  queues_.resize(2 * static_cast<std::size_t>(capacity));
  pspace_.assign(2 * static_cast<std::size_t>(pspaceSize), 0);
  const bool shared = sharePspace(first, second);
  int lastResult[2] = {coresize - 1, coresize - 1};
  Side sides[2];
  for (int w = 0; w < 2; ++w) {
    sides[w].begin = queues_.data() + w * capacity;
    sides[w].end = sides[w].begin + capacity;
    sides[w].pspace = pspace_.data() + (shared ? 0 : w * pspaceSize);
    sides[w].lastResult = &lastResult[w];
  }

  std::int64_t seed = 0;
  if (options.positions == Positions::kFixed) {
    seed = options.fixedPosition - distance;
    if (options.permutate) seed *= 2;
  } else if (options.positions == Positions::kFixedSeries) {
    seed = nextSeed(checksum(first, second));
  } else if (options.permutate) {
    seed = 1 + positions->below(2147483646);
  }
  int permutationsLeft = 0;
  if (options.permutate) {
    permutations_.resize(2 * static_cast<std::size_t>(places));
  }

  const CoreCell empty{
      0, 0, static_cast<std::uint8_t>(code(Opcode::kDat, Modifier::kF)),
      kDirect, kDirect};
  firstLoaded_.assign(static_cast<std::size_t>(coresize), empty);
  load(first, firstLoaded_.data());

  BattleResult result;
  for (int round = 0; round < options.rounds; ++round) {
    int place = 0;
    int starter = round % 2;
    if (options.permutate) {
      if (permutationsLeft == 0) {
        for (; permutationsLeft < 2 * places; ++permutationsLeft) {
          permutations_[static_cast<std::size_t>(permutationsLeft)] =
              permutationsLeft;
        }
      }
      const auto drawn = static_cast<std::size_t>(seed % permutationsLeft);
      place = distance + permutations_[drawn] / 2;
      starter = permutations_[drawn] % 2;
      permutations_[drawn] =
          permutations_[static_cast<std::size_t>(--permutationsLeft)];
    } else if (options.positions == Positions::kRandom) {
      place = distance + positions->below(places);
    } else {
      place = distance + static_cast<int>(seed % places);
    }
    seed = nextSeed(seed);

    // One copy of a block clears the core and loads the first warrior.
    std::copy(firstLoaded_.begin(), firstLoaded_.end(), core);
    load(second, core + place);
    const int starts[2] = {first.start, place + second.start};

    const int lost = runRound(core, limits, sides, starts, starter,
                              options.cycles, cancel, &result.cancelled);
    if (result.cancelled) return result;
    if (lost < 0) {
      ++result.ties;
      lastResult[0] = lastResult[1] = 2;
    } else {
      ++result.wins[1 - lost];
      lastResult[1 - lost] = 1;
      lastResult[lost] = 0;
    }
  }
  for (int w = 0; w < 2; ++w) {
    result.score[w] = 3 * result.wins[w] + result.ties;
  }
  return result;
}

BattleResult fight(const BattleOptions& options, const Warrior& first,
                   const Warrior& second, PositionSource* positions,
                   const std::atomic<bool>* cancel) {
  Mars mars;
  return mars.fight(options, first, second, positions, cancel);
}

}  // namespace quillora::mars
