// Writes the manual page quillora(1) to standard output: the build runs it
// and installs what it printed.
#include <cstdio>

#include "control/man_page.h"

int main() {
  const std::string page = quillora::manPageText();
  return std::fwrite(page.data(), 1, page.size(), stdout) == page.size() ? 0
                                                                         : 1;
}
