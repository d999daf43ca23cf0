// Whether standard output and standard error end on one terminal, where a
// line left open on one shows up in the middle of a line of the other.
#pragma once

namespace quillora {

// Returns true iff descriptors 1 and 2 are both terminals and the same one.
bool outputsShareTerminal();

}  // namespace quillora
