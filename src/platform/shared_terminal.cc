/*
 * Both descriptors must be terminals before their device numbers (st_rdev) are compared; a failed
 * fstat gives false.
 */
#include "platform/shared_terminal.h"

#include <sys/stat.h>
#include <unistd.h>

namespace quillora {

bool outputsShareTerminal() {
  if (::isatty(1) != 1 || ::isatty(2) != 1) return false;
  struct stat out {};
  struct stat err {};
  return ::fstat(1, &out) == 0 && ::fstat(2, &err) == 0 &&
         out.st_rdev == err.st_rdev;
}

}  // namespace quillora
