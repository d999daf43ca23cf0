/*
 * Reads the clock once and formats it in the local zone; a result too long gives "".
 */
#include "platform/local_time.h"

#include <ctime>

namespace quillora {

std::string localTimeText(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  ::localtime_r(&now, &parts);
  char text[32];
  if (std::strftime(text, sizeof text, format, &parts) == 0) return "";
  return text;
}

}  // namespace quillora
