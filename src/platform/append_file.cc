/*
 * Owns one close-on-exec descriptor from constructor to destructor.
 */
#include "platform/append_file.h"

#include <fcntl.h>
#include <unistd.h>

namespace quillora {

AppendFile::AppendFile(const std::string& path)
    : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC,
                 0644)) {
  if (fd_ < 0) fd_ = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
}

AppendFile::~AppendFile() {
  // Negative only when /dev/null could not be opened either.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace quillora
