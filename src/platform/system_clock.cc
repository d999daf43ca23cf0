/*
 * Takes the time of day from the wall clock but durations from the monotonic clock, so setting the
 * system time does not distort measured intervals.
 */
#include "platform/system_clock.h"

#include <time.h>

namespace quillora {

double SystemClock::secondsSinceMidnight() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  ::localtime_r(&now.tv_sec, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
         static_cast<double>(now.tv_nsec) / 1e9;
}

std::int64_t SystemClock::nowMicros() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

void SystemClock::sleepMilliseconds(int ms) {
  if (ms <= 0) return;
  // 1500 ms becomes 1 s and 500000000 ns; nanosleep rejects a nanosecond part of a full second.
  const timespec duration{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
  ::nanosleep(&duration, nullptr);
}

}  // namespace quillora
