// The local date and time as text, for the records a run keeps (a hall
// entry's date, a progress row's time).
#pragma once

#include <string>

namespace quillora {

// The local time now, written by strftime's format (at most 31 characters),
// e.g. "%Y-%m-%dT%H:%M:%S" gives "2026-12-24T09:41:07".
std::string localTimeText(const char* format);

}  // namespace quillora
