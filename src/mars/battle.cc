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

constexpr std::uint8_t kDirect = static_cast<std::uint8_t>(Mode::kDirect);
constexpr std::uint8_t kImmediate = static_cast<std::uint8_t>(Mode::kImmediate);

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

BattleResult Mars::fight(const BattleOptions& options, const Warrior& first,
                         const Warrior& second, PositionSource* positions,
                         const std::atomic<bool>* cancel) {
  const int coresize = options.coresize;
  const int distance = effectiveMinDistance(options);
  const int pspaceSize = effectivePspaceSize(options);
  const int places = coresize + 1 - 2 * distance;
  const Warrior* warriors[2] = {&first, &second};

  core_.resize(coresize);
  // No warrior can have more processes than steps it runs, plus its first.
  const int capacity =
      static_cast<int>(std::min<long>(options.processes, options.cycles + 1));
  queues_.resize(2 * static_cast<std::size_t>(capacity));
  pspace_.assign(2 * static_cast<std::size_t>(pspaceSize), 0);
  const bool shared = sharePspace(first, second);
  int* pspaceOf[2] = {pspace_.data(),
                      pspace_.data() + (shared ? 0 : pspaceSize)};
  int lastResult[2] = {coresize - 1, coresize - 1};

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
  if (options.permutate)
    permutations_.resize(2 * static_cast<std::size_t>(places));

  BattleResult result;
  Cell* const core = core_.data();
  const Cell empty{0, 0,
                   static_cast<std::uint8_t>(code(Opcode::kDat, Modifier::kF)),
                   kDirect, kDirect};
  for (int round = 0; round < options.rounds; ++round) {
    if (cancel && cancel->load(std::memory_order_relaxed)) {
      result.cancelled = true;
      return result;
    }
    int place = 0;
    int starter = round % 2;
    if (options.permutate) {
      if (permutationsLeft == 0) {
        for (; permutationsLeft < 2 * places; ++permutationsLeft) {
          permutations_[permutationsLeft] = permutationsLeft;
        }
      }
      const int drawn = static_cast<int>(seed % permutationsLeft);
      place = distance + permutations_[drawn] / 2;
      starter = permutations_[drawn] % 2;
      permutations_[drawn] = permutations_[--permutationsLeft];
    } else if (options.positions == Positions::kRandom) {
      place = distance + positions->below(places);
    } else {
      place = distance + static_cast<int>(seed % places);
    }
    seed = nextSeed(seed);

    std::fill(core, core + coresize, empty);
    const int origin[2] = {0, place};
    // Each warrior's ring of processes: the next to run at head, count many.
    int* ring[2] = {queues_.data(), queues_.data() + capacity};
    int head[2] = {0, 0};
    int count[2] = {1, 1};
    for (int w = 0; w < 2; ++w) {
      const Warrior& warrior = *warriors[w];
      for (std::size_t i = 0; i < warrior.code.size(); ++i) {
        const Instruction& in = warrior.code[i];
        core[origin[w] + i] =
            Cell{in.a, in.b, static_cast<std::uint8_t>(code(in.op, in.mod)),
                 static_cast<std::uint8_t>(in.aMode),
                 static_cast<std::uint8_t>(in.bMode)};
      }
      ring[w][0] = origin[w] + warrior.start;
    }

    // Runs until a warrior has no process left (it is the loser) or the
    // steps run out (-1: a tie).
    int loser = -1;
    long stepsLeft = 2 * options.cycles;
    int w = starter;
    while (stepsLeft > 0 && loser < 0) {
      if (cancel && cancel->load(std::memory_order_relaxed)) {
        result.cancelled = true;
        return result;
      }
      long chunk = std::min<long>(stepsLeft, 8192);
      stepsLeft -= chunk;
      for (; chunk > 0; --chunk, w ^= 1) {
        int* const queue = ring[w];
        const int pc = queue[head[w]];
        if (++head[w] == capacity) head[w] = 0;
        --count[w];
        auto push = [&](int address) {
          int tail = head[w] + count[w];
          if (tail >= capacity) tail -= capacity;
          queue[tail] = address;
          ++count[w];
        };
        const Cell ir = core[pc];

        // The A operand: its address, and the A and B values of the cell
        // there as they were read.
        int addrA = pc;
        int aa = ir.a;
        int ab = ir.b;
        if (ir.aMode != kImmediate) {
          addrA = ir.a + pc;
          if (addrA >= coresize) addrA -= coresize;
          Cell& pointer = core[addrA];
          if (ir.aMode == kDirect) {
            aa = pointer.a;
            ab = pointer.b;
          } else {
            const Mode mode = static_cast<Mode>(ir.aMode);
            int& field = mode >= Mode::kAIndirect ? pointer.a : pointer.b;
            int offset = field;
            if (mode == Mode::kBPredecrement || mode == Mode::kAPredecrement) {
              if (--offset < 0) offset = coresize - 1;
              field = offset;
            }
            addrA += offset;
            if (addrA >= coresize) addrA -= coresize;
            aa = core[addrA].a;
            ab = core[addrA].b;
            if (mode == Mode::kBPostincrement ||
                mode == Mode::kAPostincrement) {
              if (++offset == coresize) offset = 0;
              field = offset;
            }
          }
        }
        // The B operand, likewise.
        int addrB = pc;
        int ba = ir.a;
        int bb = ir.b;
        if (ir.bMode != kImmediate) {
          addrB = ir.b + pc;
          if (addrB >= coresize) addrB -= coresize;
          Cell& pointer = core[addrB];
          if (ir.bMode == kDirect) {
            ba = pointer.a;
            bb = pointer.b;
          } else {
            const Mode mode = static_cast<Mode>(ir.bMode);
            int& field = mode >= Mode::kAIndirect ? pointer.a : pointer.b;
            int offset = field;
            if (mode == Mode::kBPredecrement || mode == Mode::kAPredecrement) {
              if (--offset < 0) offset = coresize - 1;
              field = offset;
            }
            addrB += offset;
            if (addrB >= coresize) addrB -= coresize;
            ba = core[addrB].a;
            bb = core[addrB].b;
            if (mode == Mode::kBPostincrement ||
                mode == Mode::kAPostincrement) {
              if (++offset == coresize) offset = 0;
              field = offset;
            }
          }
        }

        Cell& target = core[addrB];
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
          index %= pspaceSize;
          return index ? pspaceOf[w][index] : lastResult[w];
        };
        auto pspaceWrite = [&](int index, int value) {
          index %= pspaceSize;
          if (index) {
            pspaceOf[w][index] = value;
          } else {
            lastResult[w] = value;
          }
        };
        const int next = pc + 1 == coresize ? 0 : pc + 1;
        const int skip = pc + 2 >= coresize ? pc + 2 - coresize : pc + 2;

        // What the instruction does: kNext, kSkip, kJump (to addrA), kDie or
        // kDone (it pushed what it needed itself).
        enum { kNext, kSkip, kJump, kDie, kDone } flow = kNext;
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
            const Cell& source = core[addrA];
            target = Cell{aa, ab, source.op, source.aMode, source.bMode};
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
      flow = kDie;                  \
    break;                          \
  case code(O::OP, M::kB):          \
    if (ab)                         \
      target.b = bb SIGN ab;        \
    else                            \
      flow = kDie;                  \
    break;                          \
  case code(O::OP, M::kAB):         \
    if (aa)                         \
      target.b = bb SIGN aa;        \
    else                            \
      flow = kDie;                  \
    break;                          \
  case code(O::OP, M::kBA):         \
    if (ab)                         \
      target.a = ba SIGN ab;        \
    else                            \
      flow = kDie;                  \
    break;                          \
  case code(O::OP, M::kF):          \
  case code(O::OP, M::kI):          \
    if (aa) target.a = ba SIGN aa;  \
    if (ab) target.b = bb SIGN ab;  \
    if (!aa || !ab) flow = kDie;    \
    break;                          \
  case code(O::OP, M::kX):          \
    if (ab) target.a = ba SIGN ab;  \
    if (aa) target.b = bb SIGN aa;  \
    if (!aa || !ab) flow = kDie;    \
    break;
            QUILLORA_DIVISION(kDiv, /)
            QUILLORA_DIVISION(kMod, %)
#undef QUILLORA_DIVISION

          case code(O::kJmz, M::kA):
          case code(O::kJmz, M::kBA):
            if (!ba) flow = kJump;
            break;
          case code(O::kJmz, M::kB):
          case code(O::kJmz, M::kAB):
            if (!bb) flow = kJump;
            break;
          case code(O::kJmz, M::kF):
          case code(O::kJmz, M::kX):
          case code(O::kJmz, M::kI):
            if (!ba && !bb) flow = kJump;
            break;

          case code(O::kJmn, M::kA):
          case code(O::kJmn, M::kBA):
            if (ba) flow = kJump;
            break;
          case code(O::kJmn, M::kB):
          case code(O::kJmn, M::kAB):
            if (bb) flow = kJump;
            break;
          case code(O::kJmn, M::kF):
          case code(O::kJmn, M::kX):
          case code(O::kJmn, M::kI):
            if (ba || bb) flow = kJump;
            break;

          // The decrement is written to the cell; the test reads the value
          // the operand saw.
          case code(O::kDjn, M::kA):
          case code(O::kDjn, M::kBA):
            if (--target.a < 0) target.a = coresize - 1;
            if (ba != 1) flow = kJump;
            break;
          case code(O::kDjn, M::kB):
          case code(O::kDjn, M::kAB):
            if (--target.b < 0) target.b = coresize - 1;
            if (bb != 1) flow = kJump;
            break;
          case code(O::kDjn, M::kF):
          case code(O::kDjn, M::kX):
          case code(O::kDjn, M::kI):
            if (--target.b < 0) target.b = coresize - 1;
            if (--target.a < 0) target.a = coresize - 1;
            if (ba != 1 || bb != 1) flow = kJump;
            break;

#define QUILLORA_COMPARISON(OP, EQUAL, UNEQUAL)                    \
  case code(O::OP, M::kA):                                         \
    flow = ba == aa ? EQUAL : UNEQUAL;                             \
    break;                                                         \
  case code(O::OP, M::kB):                                         \
    flow = bb == ab ? EQUAL : UNEQUAL;                             \
    break;                                                         \
  case code(O::OP, M::kAB):                                        \
    flow = bb == aa ? EQUAL : UNEQUAL;                             \
    break;                                                         \
  case code(O::OP, M::kBA):                                        \
    flow = ba == ab ? EQUAL : UNEQUAL;                             \
    break;                                                         \
  case code(O::OP, M::kF):                                         \
    flow = ba == aa && bb == ab ? EQUAL : UNEQUAL;                 \
    break;                                                         \
  case code(O::OP, M::kX):                                         \
    flow = bb == aa && ba == ab ? EQUAL : UNEQUAL;                 \
    break;                                                         \
  case code(O::OP, M::kI): {                                       \
    const Cell& x = core[addrA];                                   \
    flow = target.op == x.op && target.aMode == x.aMode &&         \
                   target.bMode == x.bMode && ba == aa && bb == ab \
               ? EQUAL                                             \
               : UNEQUAL;                                          \
    break;                                                         \
  }
            QUILLORA_COMPARISON(kCmp, kSkip, kNext)
            QUILLORA_COMPARISON(kSeq, kSkip, kNext)
            QUILLORA_COMPARISON(kSne, kNext, kSkip)
#undef QUILLORA_COMPARISON

          case code(O::kSlt, M::kA):
            if (ba > aa) flow = kSkip;
            break;
          case code(O::kSlt, M::kB):
            if (bb > ab) flow = kSkip;
            break;
          case code(O::kSlt, M::kAB):
            if (bb > aa) flow = kSkip;
            break;
          case code(O::kSlt, M::kBA):
            if (ba > ab) flow = kSkip;
            break;
          case code(O::kSlt, M::kF):
          case code(O::kSlt, M::kI):
            if (ba > aa && bb > ab) flow = kSkip;
            break;
          case code(O::kSlt, M::kX):
            if (bb > aa && ba > ab) flow = kSkip;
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

          default:
            switch (static_cast<Opcode>(ir.op >> 3)) {
              case O::kJmp:
                flow = kJump;
                break;
              case O::kSpl:
                push(next);
                if (count[w] < options.processes) push(addrA);
                flow = kDone;
                break;
              case O::kDat:
                flow = kDie;
                break;
              default:  // NOP
                break;
            }
        }
        switch (flow) {
          case kNext:
            push(next);
            break;
          case kSkip:
            push(skip);
            break;
          case kJump:
            push(addrA);
            break;
          case kDone:
            break;
          case kDie:
            if (count[w] == 0) loser = w;
            break;
        }
        if (loser >= 0) break;
      }
    }
    if (loser < 0) {
      ++result.ties;
      lastResult[0] = lastResult[1] = 2;
    } else {
      ++result.wins[1 - loser];
      lastResult[1 - loser] = 1;
      lastResult[loser] = 0;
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
