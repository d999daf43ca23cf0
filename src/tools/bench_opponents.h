// The benchmark's opponents: the regular files that a directory and a file
// mask name, found without handing either to the shell.
#pragma once

#include <string>
#include <vector>

namespace quillora {

// Returns the paths that the pattern benchdir + separator + benchmask
// matches (shell wildcards, a leading "~" for the home directory), as
// written from that pattern, so that each carries its directory. Only
// regular files (or links to them) are kept, in byte order as "ls -1" sorts
// them. A missing directory or a mask that matches nothing gives none.
std::vector<std::string> listBenchOpponents(const std::string& benchdir,
                                            const std::string& benchmask);

// Returns the folder that the benchmark takes its opponents from: benchdir
// itself when it is absolute, starts with "~", or is a folder in the
// working folder; otherwise the first of dataDirs that holds a folder of
// that relative name (so that the shipped set is found from anywhere);
// otherwise benchdir unchanged.
std::string benchDirectory(const std::string& benchdir,
                           const std::vector<std::string>& dataDirs);

}  // namespace quillora
