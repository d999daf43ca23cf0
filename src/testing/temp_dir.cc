/*
 * Gives tests scratch directories, a scoped change of the process-wide current directory, and
 * whole-file reads and writes. Both guards act in the constructor, which throws on failure, and
 * undo it in a destructor that ignores errors.
 */
#include "testing/temp_dir.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quillora {

TempDir::TempDir() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "quillora-test-XXXXXX")
          .string();
  // mkdtemp fills in the XXXXXX in place, so pattern must be writable and afterwards holds the
  // real path.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

ScopedCurrentDirectory::ScopedCurrentDirectory(const std::string& directory)
    : previous_(std::filesystem::current_path().string()) {
  std::filesystem::current_path(directory);
}

ScopedCurrentDirectory::~ScopedCurrentDirectory() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}

std::string makeDeepFolder(const std::string& parent, std::size_t length) {
  // Each step adds 24 characters: a 10-character parent with length 50 ends at 58.
  std::string path = parent;
  while (path.size() < length) path += "/a-folder-of-a-deep-tree";
  std::filesystem::create_directories(path);
  return path;
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void spit(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

}  // namespace quillora
