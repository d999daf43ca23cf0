// Keeps a second copy of the program from starting in the same directory: an
// advisory lock on the directory itself, held for as long as the lock object
// lives and given up by the system when the process ends, however it ends.
#pragma once

#include <string>

namespace quillora {

// What a copy that finds the lock taken says.
inline constexpr const char* kAlreadyRunningMessage =
    "Quillora is already running in this directory, not running.";

class DirectoryLock {
 public:
  DirectoryLock() = default;
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;
  ~DirectoryLock();

  // Returns true iff the lock on directory was taken (or is already held by
  // this object). Never waits: false when another process holds it, or when
  // the directory cannot be opened. Nothing in the directory is changed.
  // Throws the resource error when no descriptor can be had.
  bool acquire(const std::string& directory);

  // Returns true iff the lock is held and directory is the locked one.
  bool holds(const std::string& directory) const;

 private:
  int fd_ = -1;
};

}  // namespace quillora
