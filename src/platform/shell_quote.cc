/*
 * Puts the path in single quotes, writing a quote inside as '\'': it's becomes 'it'\''s'.
 */
#include "platform/shell.h"

namespace quillora {

std::string quoteShellArgument(std::string_view path) {
  std::string out = "'";
  for (const char c : path) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  out += "'";
  return out;
}

}  // namespace quillora
