/*
 * Keeps a folder that several processes may share consistent, using plain system calls. Whole
 * files go through a temporary file and a rename, while lines are appended in place, padded so
 * that none crosses a block boundary. The functions here do not take a HallLock themselves, so a
 * caller that reads, changes and writes back must hold one around all three steps.
 */
#include "tools/hall/hall_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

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

// O_CLOEXEC matters for the lock: a flock belongs to the open file, so a descriptor inherited by a
// started program would keep it held after this object is gone.
HallLock::HallLock(const std::string& dir)
    : fd_(::open(pathIn(dir, kLockName).c_str(),
                 O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644)) {
  if (fd_ < 0) return;
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno != EINTR) {
      ::close(fd_);
      fd_ = -1;
      return;
    }
  }
}

HallLock::~HallLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool makeHallFolder(const std::string& dir) {
  if (::mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) return false;
  struct stat info;
  // EEXIST also comes for a plain file or a link, and lstat does not follow links, so a link to a
  // folder gives false.
  return ::lstat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void removeStaleWorkFiles(const std::string& dir) {
  std::error_code error;
  std::vector<std::filesystem::path> stale;
  for (std::filesystem::directory_iterator it(dir, error), end;
       !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    std::size_t prefix = 0;
    if (name.starts_with(".tmp-")) prefix = 5;
    if (name.starts_with(".work-")) prefix = 6;
    if (prefix == 0) continue;
    // strtol stops at the first character that is no digit: ".work-812.red" and ".tmp-812-3-x"
    // both give 812.
    const long pid = std::strtol(name.c_str() + prefix, nullptr, 10);
    // Signal 0 only tests for the process. An error other than ESRCH, such as EPERM for another
    // user's process, means it may still run, and its file stays.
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
  const std::string temporary = pathIn(dir, temporaryName(name));
  const int fd =
      ::open(temporary.c_str(),
             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = writeAll(fd, content);
  // close can report a write error that came late, so the rename waits for its result.
  const bool closed = ::close(fd) == 0;
  if (written && closed &&
      ::rename(temporary.c_str(), pathIn(dir, name).c_str()) == 0) {
    return true;
  }
  ::unlink(temporary.c_str());
  return false;
}

bool appendHallLines(const std::string& dir, const std::string& name,
                     std::string_view lines) {
  const int fd =
      ::open(pathIn(dir, name).c_str(),
             O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  struct stat info;
  bool written = ::fstat(fd, &info) == 0;
  const std::size_t used =
      written ? static_cast<std::size_t>(info.st_size) % kWholeWriteBlock : 0;
  // With 4000 bytes used and 200 to add, 4200 is over 4096, so 96 bytes of filler go first: "#",
  // 94 blanks and a line end.
  if (written && used > 0 && used + lines.size() > kWholeWriteBlock) {
    const std::size_t left = kWholeWriteBlock - used;
    std::string filler(left, ' ');
    filler.front() = '#';
    filler.back() = '\n';
    written = writeAll(fd, filler);
  }
  written = written && writeAll(fd, lines);
  const bool closed = ::close(fd) == 0;
  return written && closed;
}

bool readHallFile(const std::string& dir, const std::string& name,
                  std::string& content) {
  const int fd =
      ::open(pathIn(dir, name).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  // From here on a failed read leaves content with the part read so far; a failed open leaves it
  // as it was.
  content.clear();
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    content.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

}  // namespace quillora
