#include "base/text_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/errors.h"

namespace quillora {
namespace {

// Reading a file does not change its access time when the program owns it:
// otherwise every read of a freshly bred warrior would write its inode back.
int openForReading(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOATIME);
  if (fd >= 0 || errno != EPERM) return fd;
  return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

// Opens path for reading unless it is a directory; stores what fstat says.
int openRegularForReading(const std::string& path, struct stat& st) {
  const int fd = openForReading(path);
  if (fd < 0) return -1;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

void writeAll(int fd, std::string_view content) {
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileError{};
    }
    done += static_cast<std::size_t>(n);
  }
}

void writeWithFlags(const std::string& path, std::string_view content,
                    int flags) {
  const int fd =
      ::open(path.c_str(), flags | O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) throw FileError{};
  try {
    writeAll(fd, content);
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (::close(fd) != 0) throw FileError{};
}

}  // namespace

bool readTextFile(const std::string& path, std::string& content) {
  struct stat st;
  const int fd = openRegularForReading(path, st);
  if (fd < 0) return false;
  content.clear();
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      throw FileError{};
    }
    if (n == 0) break;
    content.append(buf, static_cast<std::size_t>(n));
    // A regular file reads short only at its end, so the read that would
    // return nothing can be spared.
    if (S_ISREG(st.st_mode) && static_cast<std::size_t>(n) < sizeof buf) {
      break;
    }
  }
  ::close(fd);
  return true;
}

bool canOpenForReading(const std::string& path) {
  struct stat st;
  const int fd = openRegularForReading(path, st);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// Unlike truncating to zero first, cutting only a longer old text afterwards
// does not make ext4 flush the file when it is closed.
void overwriteTextFile(const std::string& path, std::string_view content) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) throw FileError{};
  try {
    struct stat st;
    if (::fstat(fd, &st) != 0) throw FileError{};
    writeAll(fd, content);
    const auto length = static_cast<off_t>(content.size());
    if (st.st_size > length && ::ftruncate(fd, length) != 0) {
      throw FileError{};
    }
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (::close(fd) != 0) throw FileError{};
}

void replaceFileAtomically(const std::string& path, const std::string& tempPath,
                           std::string_view content) {
  overwriteTextFile(tempPath, content);
  // Swapping the two names in one step is as atomic as renaming over the old
  // file, and spares the data flush that ext4 forces on a file renamed over
  // another one (a few milliseconds per warrior). The old text stays under
  // tempPath, whose file the next replacement overwrites: reusing it spares
  // the file system a new file per replacement.
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
      ::renameat2(AT_FDCWD, tempPath.c_str(), AT_FDCWD, path.c_str(),
                  RENAME_EXCHANGE) == 0) {
    return;
  }
  if (::rename(tempPath.c_str(), path.c_str()) != 0) {
    ::unlink(tempPath.c_str());
    throw FileError{};
  }
}

void writeTextFile(const std::string& path, std::string_view content) {
  writeWithFlags(path, content, O_TRUNC);
}

void appendTextFile(const std::string& path, std::string_view content) {
  writeWithFlags(path, content, O_APPEND);
}

bool deleteFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

HeldFile::HeldFile(const std::string& path) : fd_(openForReading(path)) {}

void HeldFile::release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool LineCursor::next(std::string_view& line) {
  if (pos_ >= text_.size()) return false;
  std::size_t end = pos_;
  while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n') ++end;
  line = text_.substr(pos_, end - pos_);
  if (end < text_.size()) {
    if (text_[end] == '\r' && end + 1 < text_.size() &&
        text_[end + 1] == '\n') {
      end += 2;
    } else {
      end += 1;
    }
  }
  pos_ = end;
  return true;
}

std::string toLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string_view trimLeadingSpaces(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  return text.substr(i);
}

std::string_view trimSpaces(std::string_view text) {
  text = trimLeadingSpaces(text);
  std::size_t n = text.size();
  while (n > 0 && text[n - 1] == ' ') --n;
  return text.substr(0, n);
}

}  // namespace quillora
