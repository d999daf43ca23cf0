/*
 * Maps opcodes, modifiers and modes to pmars's spelling by using the enumerator's value as an
 * index, so each table must keep its enum's order.
 */
#include "mars/redcode.h"

namespace quillora::mars {

const char* opcodeName(Opcode op) {
  static constexpr const char* kNames[kOpcodeCount] = {
      "MOV", "ADD", "SUB", "MUL", "DIV", "MOD", "JMZ", "JMN", "DJN", "CMP",
      "SLT", "SPL", "DAT", "JMP", "SEQ", "SNE", "NOP", "LDP", "STP"};
  return kNames[static_cast<int>(op)];
}

const char* modifierName(Modifier mod) {
  static constexpr const char* kNames[kModifierCount] = {"A", "B", "AB", "BA",
                                                         "F", "X", "I"};
  return kNames[static_cast<int>(mod)];
}

// For example, kBPredecrement has the value 3 and gives '<'.
char modeSymbol(Mode mode) { return "#$@<>*{}"[static_cast<int>(mode)]; }

}  // namespace quillora::mars
