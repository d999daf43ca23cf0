// Where the shell finds a command: the file that /bin/sh would run for a
// command name, so that a program can tell which simulator a setting names.
#pragma once

#include <string>

namespace quillora {

// Returns the normalised absolute path of the file that sh runs for name:
// name itself when it holds a "/", else the first directory of searchPath
// (the PATH, ":"-separated, an empty entry meaning the current directory)
// that holds an executable regular file of that name. "" when there is none.
std::string findCommand(const std::string& name, const std::string& searchPath);
// findCommand with the program's own PATH.
std::string findCommand(const std::string& name);

}  // namespace quillora
