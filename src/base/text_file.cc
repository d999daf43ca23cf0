#include "base/text_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/errors.h"

namespace quillora {
namespace {

int openRegularForReading(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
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

// Overwrites the file at path from its start and then cuts it to the new
// length. Unlike truncating to zero first, this does not make ext4 flush the
// file when it is closed.
void overwriteFile(const std::string& path, std::string_view content) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) throw FileError{};
  try {
    writeAll(fd, content);
    if (::ftruncate(fd, static_cast<off_t>(content.size())) != 0) {
      throw FileError{};
    }
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (::close(fd) != 0) throw FileError{};
}

}  // namespace

bool readTextFile(const std::string& path, std::string& content) {
  const int fd = openRegularForReading(path);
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
  }
  ::close(fd);
  return true;
}

bool canOpenForReading(const std::string& path) {
  const int fd = openRegularForReading(path);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

void replaceFileAtomically(const std::string& path, const std::string& tempPath,
                           std::string_view content) {
  overwriteFile(tempPath, content);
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
