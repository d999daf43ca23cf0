// Closing a descriptor that may already be closed.
#pragma once

#include <unistd.h>

namespace quillora {

// Closes fd unless it is negative, and sets it to -1.
inline void closeIfOpen(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace quillora
