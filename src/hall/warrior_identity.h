// What makes two warrior files the same program for the hall of fame: the
// same instructions and the same start, whatever their comments, names and
// bookkeeping lines say.
#pragma once

#include <string>
#include <string_view>

namespace quillora {

// Returns the program of a warrior text: every line that is not a comment,
// with its comment cut off, lower-cased, blanks squeezed to one and trimmed,
// up to and including the end line (which carries the start). Empty lines
// count for nothing.
std::string warriorProgram(std::string_view warriorText);

// Returns 12 lower-case hexadecimal digits that stand for the program: the
// same for the same program, different (but for a chance of about one in
// 2^48) for different ones.
std::string programKey(std::string_view program);

}  // namespace quillora
