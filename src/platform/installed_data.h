// Where the installed program finds the data shipped with it (the benchmark
// set nanotest/): the data folder beside the bin/ folder that the running
// program lies in, then the one of the prefix it was built for.
#pragma once

#include <string>
#include <vector>

namespace quillora {

// Returns the candidate data folders, most likely first, without
// duplicates; whether they exist is not checked.
std::vector<std::string> installedDataDirs();

}  // namespace quillora
