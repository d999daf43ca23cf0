/*
 * Keeps a time limit in a monotonic timerfd that is polled without blocking.
 */
#include "platform/try_timer.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>

namespace quillora {

TryTimer::TryTimer()
    : fd_(::timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK)) {}

TryTimer::~TryTimer() {
  if (fd_ >= 0) ::close(fd_);
}

void TryTimer::arm(double seconds) {
  if (fd_ < 0) return;
  const double whole = std::floor(seconds);
  itimerspec limit{};
  // 2.5 seconds become tv_sec 2 and tv_nsec 500000000.
  limit.it_value.tv_sec = static_cast<time_t>(whole);
  limit.it_value.tv_nsec = static_cast<long>((seconds - whole) * 1e9);
  if (limit.it_value.tv_sec == 0 && limit.it_value.tv_nsec == 0) {
    limit.it_value.tv_nsec = 1;  // zero would disarm it
  }
  ::timerfd_settime(fd_, 0, &limit, nullptr);
}

bool TryTimer::expired() {
  std::uint64_t expirations = 0;
  // A successful read resets the expiry count, so one expiry is reported once; before that the
  // non-blocking read fails at once.
  return fd_ >= 0 && ::read(fd_, &expirations, sizeof expirations) ==
                         static_cast<ssize_t>(sizeof expirations);
}

}  // namespace quillora
