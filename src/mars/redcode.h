// Redcode as pmars loads it (its ICWS '94 build with the EXT94 extensions):
// the opcodes, modifiers and addressing modes, one loaded instruction, and a
// warrior as the simulator receives it. The enumerators are in pmars's own
// order, which its fixed-series seed depends on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillora::mars {

enum class Opcode : std::uint8_t {
  kMov,
  kAdd,
  kSub,
  kMul,
  kDiv,
  kMod,
  kJmz,
  kJmn,
  kDjn,
  kCmp,
  kSlt,
  kSpl,
  kDat,
  kJmp,
  kSeq,
  kSne,
  kNop,
  kLdp,
  kStp
};
inline constexpr int kOpcodeCount = 19;

enum class Modifier : std::uint8_t { kA, kB, kAB, kBA, kF, kX, kI };
inline constexpr int kModifierCount = 7;

// # $ @ < > * { } in this order.
enum class Mode : std::uint8_t {
  kImmediate,       // #
  kDirect,          // $
  kBIndirect,       // @
  kBPredecrement,   // <
  kBPostincrement,  // >
  kAIndirect,       // *
  kAPredecrement,   // {
  kAPostincrement   // }
};
inline constexpr int kModeCount = 8;

// One loaded cell. Values are normalised to 0..coresize-1 as pmars's loader
// leaves them.
struct Instruction {
  Opcode op = Opcode::kDat;
  Modifier mod = Modifier::kF;
  Mode aMode = Mode::kDirect;
  int a = 0;
  Mode bMode = Mode::kDirect;
  int b = 0;
  friend bool operator==(const Instruction&, const Instruction&) = default;
};

// A warrior as pmars has loaded it: its cells, the offset of its first
// instruction (ORG or END), its name and author as pmars prints them
// ("Unknown" and "Anonymous" when the file gives none) and its PIN, which
// decides whether two warriors share their p-space.
struct Warrior {
  std::vector<Instruction> code;
  int start = 0;
  std::string name = "Unknown";
  std::string author = "Anonymous";
  std::optional<long> pin;
  friend bool operator==(const Warrior&, const Warrior&) = default;
};

// The texts pmars uses: "MOV", "AB", '#'.
const char* opcodeName(Opcode op);
const char* modifierName(Modifier mod);
char modeSymbol(Mode mode);

}  // namespace quillora::mars
