#include "base/text_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "base/errors.h"

namespace quillora {
namespace {

// Reading a file does not change its access time when the program owns it:
// otherwise every read of a freshly bred warrior would write its inode back.
// Never blocks, so that a pipe or a device by a file's name cannot hold the
// program in open().
int openForReading(const std::string& path) {
  constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
  const int fd = ::open(path.c_str(), kFlags | O_NOATIME);
  if (fd >= 0 || errno != EPERM) return fd;
  return ::open(path.c_str(), kFlags);
}

FileStamp stampOf(const struct stat& st) {
  constexpr std::int64_t kNanos = 1'000'000'000;
  return {static_cast<std::uint64_t>(st.st_dev),
          static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::int64_t>(st.st_size),
          st.st_mtim.tv_sec * kNanos + st.st_mtim.tv_nsec,
          st.st_ctim.tv_sec * kNanos + st.st_ctim.tv_nsec};
}

// Opens path for reading iff it is a regular file of at most maxBytes; sets
// stamp, when given, to the file's.
int openRegularForReading(const std::string& path, std::size_t maxBytes,
                          FileStamp* stamp = nullptr) {
  const int fd = openForReading(path);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<std::size_t>(st.st_size) > maxBytes) {
    ::close(fd);
    return -1;
  }
  if (stamp != nullptr) *stamp = stampOf(st);
  return fd;
}

// Reads fd up to its end, or up to limit bytes. Returns false iff it held
// more than limit bytes; throws FileError (naming path) on a read error.
bool readUpTo(int fd, const std::string& path, std::size_t limit,
              std::string& content) {
  content.clear();
  char buf[65536];
  while (content.size() <= limit) {
    const std::size_t want = std::min(sizeof buf, limit + 1 - content.size());
    const ssize_t n = ::read(fd, buf, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw fileErrorFromErrno(path);
    }
    if (n == 0) return true;
    content.append(buf, static_cast<std::size_t>(n));
    // A regular file reads short only at its end, so the read that would
    // return nothing can be spared.
    if (static_cast<std::size_t>(n) < want) return true;
  }
  return false;
}

void writeAll(int fd, const std::string& path, std::string_view content) {
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw fileErrorFromErrno(path);
    }
    done += static_cast<std::size_t>(n);
  }
}

// Writes content through fd and closes it.
void writeAndClose(int fd, const std::string& path, std::string_view content) {
  try {
    writeAll(fd, path, content);
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (::close(fd) != 0) throw fileErrorFromErrno(path);
}

void writeWithFlags(const std::string& path, std::string_view content,
                    int flags) {
  const int fd =
      ::open(path.c_str(), flags | O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) throw fileErrorFromErrno(path);
  writeAndClose(fd, path, content);
}

// A new file at path, made without following a link. A file, link or pipe
// that had the name before is removed first; anything else (a directory, a
// device) is left alone and fails.
int createNewFile(const std::string& path) {
  constexpr int kFlags =
      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(path.c_str(), kFlags, 0644);
  if (fd < 0 && errno == EEXIST) {
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) &&
        !S_ISLNK(st.st_mode) && !S_ISFIFO(st.st_mode)) {
      throw FileError{path, S_ISDIR(st.st_mode) ? systemReason(EISDIR)
                                                : "not a regular file"};
    }
    if (::unlink(path.c_str()) != 0) throw fileErrorFromErrno(path);
    fd = ::open(path.c_str(), kFlags, 0644);
  }
  if (fd < 0) throw fileErrorFromErrno(path);
  return fd;
}

// The working file at path open for writing, when it is a plain file of the
// program's own (a regular file with no other name); -1 otherwise.
int openOwnFileForWriting(const std::string& path, off_t& size) {
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
    ::close(fd);
    return -1;
  }
  size = st.st_size;
  return fd;
}

}  // namespace

bool readTextFile(const std::string& path, std::string& content) {
  FileStamp unused;
  return readTextFile(path, content, unused);
}

std::optional<FileStamp> fileStamp(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    return std::nullopt;
  }
  return stampOf(st);
}

bool readTextFile(const std::string& path, std::string& content,
                  FileStamp& stamp) {
  const int fd = openRegularForReading(path, kMaxTextFileBytes, &stamp);
  if (fd < 0) return false;
  bool whole = false;
  try {
    whole = readUpTo(fd, path, kMaxTextFileBytes, content);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  // A file that grew past the bound while it was read is as broken as one
  // that was too large from the start.
  if (!whole) content.clear();
  return whole;
}

std::string whyUnreadable(const std::string& path) {
  const int fd = openForReading(path);
  if (fd < 0) return systemReason(errno);
  struct stat st {};
  const bool statted = ::fstat(fd, &st) == 0;
  const int error = errno;
  ::close(fd);
  if (!statted) return systemReason(error);
  if (!S_ISREG(st.st_mode)) return "not a regular file";
  if (static_cast<std::size_t>(st.st_size) > kMaxTextFileBytes) {
    return "far larger than any warrior file";
  }
  return "cannot be read";
}

bool canOpenForReading(const std::string& path) {
  const int fd = openRegularForReading(path, kMaxTextFileBytes);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// Unlike truncating to zero first, cutting only a longer old text afterwards
// does not make ext4 flush the file when it is closed.
void overwriteTextFile(const std::string& path, std::string_view content) {
  off_t size = 0;
  int fd = openOwnFileForWriting(path, size);
  if (fd < 0) {
    fd = createNewFile(path);
    size = 0;
  }
  try {
    writeAll(fd, path, content);
    const auto length = static_cast<off_t>(content.size());
    if (size > length && ::ftruncate(fd, length) != 0) {
      throw fileErrorFromErrno(path);
    }
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (::close(fd) != 0) throw fileErrorFromErrno(path);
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
    const FileError error = fileErrorFromErrno(path);
    ::unlink(tempPath.c_str());
    throw error;
  }
}

void writeTextFile(const std::string& path, std::string_view content) {
  writeWithFlags(path, content, O_TRUNC);
}

void appendTextFile(const std::string& path, std::string_view content) {
  writeWithFlags(path, content, O_APPEND);
}

void createNewTextFile(const std::string& path, std::string_view content) {
  writeAndClose(createNewFile(path), path, content);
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
