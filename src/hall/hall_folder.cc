/*
 * Does the hall's file work so that several processes can share one folder. Whole files go through
 * writeHallFile, which renames a finished temporary file into place, while logs grow in place
 * through appendHallLines, whose writes are fitted to block boundaries. HallLock waits for the
 * folder's lock; LogHold takes a log's lock at once or reports why not. hallFolderProblem tries
 * all that a hall needs before it is used, and removeStaleWorkFiles clears up after processes that
 * died.
 */
#include "hall/hall_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/errors.h"

namespace quillora {
namespace {

constexpr const char* kLockName = ".lock";

std::string pathIn(const std::string& dir, const std::string& name) {
  return dir + "/" + name;
}

bool writeAll(int fd, std::string_view content) {
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    // A signal may interrupt a write before any byte is out; it is simply tried again, and a short
    // write goes on from where it stopped.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A name no other writer uses at the same time: the process, and a count
// within it.
std::string temporaryName(const std::string& name) {
  static std::atomic<long> count{0};
  return ".tmp-" + std::to_string(::getpid()) + "-" +
         std::to_string(count.fetch_add(1)) + "-" + name;
}

}  // namespace

HallLock::HallLock(const std::string& dir)
    : fd_(::open(pathIn(dir, kLockName).c_str(),
                 O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                 0644)) {
  if (fd_ < 0) return;
  // A signal can end the wait early, so only another error gives up.
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno != EINTR) {
      ::close(fd_);
      fd_ = -1;
      return;
    }
  }
}

HallLock::~HallLock() {
  // Closing the descriptor gives up the lock. The file itself stays: were it removed, one process
  // could lock the old file and another a new one of the same name.
  if (fd_ >= 0) ::close(fd_);
}

bool makeHallFolder(const std::string& dir) {
  // A folder that is there already, perhaps made by another process a moment ago, is no failure;
  // the check below decides.
  if (::mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) return false;
  struct stat info;
  return ::lstat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void removeStaleWorkFiles(const std::string& dir) {
  std::error_code error;
  // Names are gathered first and removed after the walk, so the folder does not change under the
  // iterator.
  std::vector<std::filesystem::path> stale;
  for (std::filesystem::directory_iterator it(dir, error), end;
       !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    std::size_t prefix = 0;
    if (name.starts_with(".tmp-")) prefix = 5;
    if (name.starts_with(".work-")) prefix = 6;
    if (prefix == 0) continue;
    // The number ends at the first character that is no digit: ".tmp-812-0-x" gives 812.
    const long pid = std::strtol(name.c_str() + prefix, nullptr, 10);
    // Signal 0 only asks whether the process exists. Just ESRCH proves it gone; EPERM means it
    // runs under another user, so its file stays. A pid of 0 or less would address process groups
    // and is passed over.
    if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
      stale.push_back(it->path());
    }
  }
  for (const std::filesystem::path& path : stale) {
    std::filesystem::remove(path, error);
  }
}

bool writeHallFile(const std::string& dir, const std::string& name,
                   std::string_view content) {
  // The temporary file lies in the same folder because a rename replaces a name in one step only
  // within one file system.
  const std::string temporary = pathIn(dir, temporaryName(name));
  const int fd =
      ::open(temporary.c_str(),
             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool done = writeAll(fd, content);
  int error = errno;
  // Some file systems report a failed write only at close, so the file counts as written after
  // that.
  if (::close(fd) != 0 && done) {
    done = false;
    error = errno;
  }
  if (done && ::rename(temporary.c_str(), pathIn(dir, name).c_str()) == 0) {
    return true;
  }
  // If done is still true, it was the rename that failed. Its errno is taken before unlink can
  // overwrite it.
  if (done) error = errno;
  ::unlink(temporary.c_str());
  errno = error;
  return false;
}

bool appendHallLines(const std::string& dir, const std::string& name,
                     std::string_view lines) {
  // Read access is needed as well, for the look at the last byte below.
  const int fd = ::open(
      pathIn(dir, name).c_str(),
      O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  struct stat info;
  bool written = ::fstat(fd, &info) == 0;
  if (written && !S_ISREG(info.st_mode)) {
    errno = EINVAL;
    written = false;
  }
  if (written && info.st_size > 0) {
    char last = '\n';
    written = ::pread(fd, &last, 1, info.st_size - 1) == 1;
    if (written && last != '\n') {
      written = writeAll(fd, "#\n");
      // Counts the two bytes just added, so that the block sum below starts from the true end.
      info.st_size += 2;
    }
  }
  // Example: a file of 4090 bytes and 50 bytes of lines would cross 4096, so 6 filler bytes go
  // first and the lines start at 4096. Lines that end exactly on the boundary need no filler, nor
  // does a file that ends on one.
  const std::size_t used =
      written ? static_cast<std::size_t>(info.st_size) % kWholeWriteBlock : 0;
  if (written && used > 0 && used + lines.size() > kWholeWriteBlock) {
    const std::size_t left = kWholeWriteBlock - used;
    std::string filler(left, ' ');
    filler.front() = '#';
    // Set after the '#', so that a filler of one byte is the line end alone.
    filler.back() = '\n';
    written = writeAll(fd, filler);
  }
  written = written && writeAll(fd, lines);
  const int error = errno;
  const bool closed = ::close(fd) == 0;
  // After a failed write the close may have changed errno; after a good write a failed close keeps
  // its own.
  if (!written) errno = error;
  return written && closed;
}

bool readHallFile(const std::string& dir, const std::string& name,
                  std::string& content, std::size_t maxBytes) {
  // O_NONBLOCK keeps a FIFO under this name from blocking the open before the check of the file
  // type can refuse it.
  const int fd = ::open(pathIn(dir, name).c_str(),
                        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  // From here on a false return can leave content empty or partly filled; when the open fails it
  // is untouched.
  content.clear();
  struct stat info;
  bool readable = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                  static_cast<std::size_t>(info.st_size) <= maxBytes;
  char buffer[8192];
  while (readable) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A read of 0 bytes is the end of the file and a success; a negative one is an error.
      readable = n == 0;
      break;
    }
    // A file that grows past the bound while it is read is read no further.
    readable = content.size() + static_cast<std::size_t>(n) <= maxBytes;
    if (readable) content.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return readable;
}

namespace {

// A resource that ran out is no problem of the hall's but the program's.
void throwShortage(const std::string& path, int error) {
  if (isResourceShortage(error)) throw FileError{path, systemReason(error)};
}

}  // namespace

std::string hallFolderProblem(const std::string& dir,
                              const std::vector<std::string>& ownFiles) {
  if (!makeHallFolder(dir)) {
    const int error = errno;
    throwShortage(dir, error);
    struct stat info;
    // mkdir reports a plain file in the way as already existing, which would puzzle the user, so
    // this case gets its own words.
    if (::lstat(dir.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
      return "cannot use the folder " + dir + ": not a folder";
    }
    return "cannot use the folder " + dir + ": " + std::strerror(error);
  }
  std::vector<std::string> names{kLockName};
  names.insert(names.end(), ownFiles.begin(), ownFiles.end());
  for (const std::string& name : names) {
    struct stat info;
    const std::string path = pathIn(dir, name);
    if (::lstat(path.c_str(), &info) != 0) continue;
    // A second hard link would make rows appended here show up under the other name too.
    if (!S_ISREG(info.st_mode) || info.st_nlink != 1) {
      return path + " is not a regular file of its own";
    }
  }
  // Write access as this process has it (a read-only folder, a read-only
  // file system, or a folder of another user).
  const std::string probe = pathIn(dir, temporaryName("probe"));
  const int fd =
      ::open(probe.c_str(),
             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    throwShortage(probe, errno);
    return "cannot write in the folder " + dir + ": " + std::strerror(errno);
  }
  ::close(fd);
  ::unlink(probe.c_str());
  // Waits while another process holds the lock, and lets it go again on return.
  const HallLock lock(dir);
  if (!lock.locked()) {
    throwShortage(pathIn(dir, kLockName), errno);
    return "cannot lock " + pathIn(dir, kLockName) + ": " +
           std::strerror(errno);
  }
  return "";
}

LogHold::LogHold(const std::string& dir, const std::string& name)
    : fd_(::open(pathIn(dir, name).c_str(),
                 O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                 0644)) {
  if (fd_ < 0) {
    error_ = errno;
  } else if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    // Saved before close, which may change errno.
    error_ = errno;
    ::close(fd_);
    fd_ = -1;
  }
}

LogHold::~LogHold() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace quillora
