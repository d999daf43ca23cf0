/*
 * Resolves a command name by testing candidate files in search order and returning the first that
 * passes, made absolute. The one-argument form only supplies the search path to the other.
 */
#include "platform/command_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace quillora {
namespace {

bool isExecutableFile(const std::string& path) {
  struct stat info {};
  // stat follows symbolic links, so a link to a program passes. Directories can carry execute
  // permission too, hence the regular-file test.
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

std::string normalisedAbsolute(const std::string& path) {
  std::error_code ignored;
  // Works on the text alone: /x/c/../c/tool becomes /x/c/tool, and symbolic links stay unresolved.
  return std::filesystem::absolute(path, ignored).lexically_normal().string();
}

}  // namespace

std::string findCommand(const std::string& name,
                        const std::string& searchPath) {
  if (name.empty()) return "";
  if (name.find('/') != std::string::npos) {
    return isExecutableFile(name) ? normalisedAbsolute(name) : "";
  }
  std::size_t at = 0;
  for (;;) {
    const std::size_t end = searchPath.find(':', at);
    // For "a::b" the second pass has at and end both 2, which gives the empty entry.
    const std::string directory = searchPath.substr(
        at, end == std::string::npos ? std::string::npos : end - at);
    const std::string candidate =
        (std::filesystem::path(directory.empty() ? "." : directory) / name)
            .string();
    if (isExecutableFile(candidate)) return normalisedAbsolute(candidate);
    if (end == std::string::npos) return "";
    at = end + 1;
  }
}

std::string findCommand(const std::string& name) {
  const char* path = std::getenv("PATH");
  // Debian's sh searches these when PATH is unset.
  return findCommand(name, path != nullptr
                               ? path
                               : "/usr/local/sbin:/usr/local/bin:/usr/sbin:"
                                 "/usr/bin:/sbin:/bin");
}

}  // namespace quillora
