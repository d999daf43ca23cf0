// Loaded instructions as text: read as pmars lists them (and as the
// program's cell files write them), and written back as Redcode that pmars
// assembles to exactly the same warrior.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mars/redcode.h"

namespace quillora::mars {

// Reads one instruction, "MOV.I  $     2, @     2" or "mov.i  $    0 , $ 1":
// opcode.modifier mode value, mode value, in either case, blanks anywhere
// between the parts, values of any sign and size normalised into
// 0..coresize-1 as pmars's loader does. Returns nullopt iff the line is not
// of that form.
std::optional<Instruction> parseInstruction(std::string_view line,
                                            int coresize);

// The warriors of pmars's listing of the loaded programs (its output without
// -b: 'Program "NAME" (length N) by "AUTHOR"', ORG START and one line an
// instruction, START marking the first to run). Returns nullopt iff the text
// holds no whole listing. A PIN is not listed: the warriors come without one.
std::optional<std::vector<Warrior>> parsePmarsListing(std::string_view text,
                                                      int coresize);

// One instruction as pmars lists it: "MOV.I  $     2, @    -2" (values above
// coresize/2 shown negative).
std::string instructionText(const Instruction& instruction, int coresize);

// Redcode that pmars assembles to this warrior: ;redcode-94, ;name, ;author,
// the instructions with an ORG for the start, and PIN when it has one.
std::string redcodeText(const Warrior& warrior, int coresize);

}  // namespace quillora::mars
