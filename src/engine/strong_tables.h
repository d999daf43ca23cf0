// Token tables drawn from what strong small warriors use: the opcodes,
// modifiers and modes of the strongest quarter of the broad set nanozoo/
// (by their mean score against the whole set), each token of the default
// tables kept with one entry at least so that mutation can still reach it,
// the rest shared out by how often the strong warriors use it.
// bench/strong_tables.py made them. New random warriors and the random
// fields of mutation then draw from these instead of the settings' tables;
// the settings themselves stay as they are.
#pragma once

#include "settings/program_context.h"

namespace quillora {

inline constexpr const char* kStrongInstructions =
    "spl spl spl spl spl spl spl spl spl spl spl spl spl "
    "mov mov mov mov mov mov mov mov mov mov mov mov mov mov mov mov mov "
    "mov mov mov mov mov mov "
    "djn djn djn djn djn djn djn djn djn "
    "dat jmp jmp jmn jmn jmz sne seq add sub mul mul mul div mod ";
inline constexpr const char* kStrongModifiers =
    "i  i  i  i  i  i  i  i  i  i  i  i  i  i  i  i  i  i  i  "
    "f  f  x  a  a  b  ab ab ab ab ba ";
inline constexpr const char* kStrongAModes =
    "# # # # # $ $ $ $ $ $ @ @ * * * < < < > > > { } ";
inline constexpr const char* kStrongBModes =
    "# $ $ $ $ @ @ * < > > > > { { { { { { { { { { } ";

// ctx with the four token tables replaced by the strong ones and their
// entry counts computed again.
ProgramContext withStrongTables(const ProgramContext& ctx);

}  // namespace quillora
