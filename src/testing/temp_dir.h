// A fresh temporary directory for one test, removed with everything in it
// when the test ends.
#pragma once

#include <cstddef>
#include <string>

namespace quillora {

class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  const std::string& path() const { return path_; }
  // path() + "/" + name.
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Changes the current directory for the lifetime of the guard.
class ScopedCurrentDirectory {
 public:
  explicit ScopedCurrentDirectory(const std::string& directory);
  ScopedCurrentDirectory(const ScopedCurrentDirectory&) = delete;
  ScopedCurrentDirectory& operator=(const ScopedCurrentDirectory&) = delete;
  ~ScopedCurrentDirectory();

 private:
  std::string previous_;
};

// Makes nested folders under parent until the path is at least length
// characters long, and returns it.
std::string makeDeepFolder(const std::string& parent, std::size_t length);

// Reads a whole file; "" when missing.
std::string slurp(const std::string& path);
// Writes a whole file, creating or replacing it.
void spit(const std::string& path, const std::string& content);

}  // namespace quillora
