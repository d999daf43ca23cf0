#include "control/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/errors.h"

namespace quillora {

DirectoryLock::~DirectoryLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool DirectoryLock::acquire(const std::string& directory) {
  if (fd_ >= 0) return true;
  // Close-on-exec, so that a simulator still running after the program has
  // ended does not keep the directory locked.
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // No descriptor to hold the lock with is no other copy that holds it.
  if (fd < 0 && isResourceShortage(errno)) {
    throw resourceError("open a file descriptor", errno);
  }
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

bool DirectoryLock::holds(const std::string& directory) const {
  struct stat held;
  struct stat other;
  return fd_ >= 0 && ::fstat(fd_, &held) == 0 &&
         ::stat(directory.c_str(), &other) == 0 &&
         held.st_dev == other.st_dev && held.st_ino == other.st_ino;
}

}  // namespace quillora
