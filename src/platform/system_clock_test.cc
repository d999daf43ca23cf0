/*
 * Checks the clock against real system time, so the tests really sleep and their upper bounds are
 * loose. The interrupt case runs in a child process, because it installs signal handlers and sends
 * itself SIGINT; the exit status carries its verdict back.
 */
#include "platform/system_clock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/interrupts.h"

namespace quillora {
namespace {

// Whole seconds only, so this can lag the clock under test by almost a second even when both are
// read together.
double localSecondsNow() {
  const time_t now = ::time(nullptr);
  tm local{};
  ::localtime_r(&now, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
}

TEST(SystemClock, MonotonicTimeMovesForwardBySleeps) {
  SystemClock clock;
  const std::int64_t before = clock.nowMicros();
  clock.sleepMilliseconds(20);
  const std::int64_t after = clock.nowMicros();
  EXPECT_GE(after - before, 20000);
  EXPECT_LT(after - before, 5000000);
}

TEST(SystemClock, TellsTheLocalTimeOfDayWithFractions) {
  SystemClock clock;
  const double expected = localSecondsNow();
  const double t = clock.secondsSinceMidnight();
  EXPECT_GE(t, 0.0);
  EXPECT_LT(t, 86401.0);
  // Within two seconds of the wall clock, allowing for midnight.
  const double difference = std::fabs(t - expected);
  // Readings on either side of midnight lie almost a day apart: 86399 against 0.5 differs by
  // 86398.5, which the second condition accepts.
  EXPECT_TRUE(difference < 2.0 || difference > 86398.0) << t << " " << expected;
  bool fraction = false;
  for (int i = 0; i < 50 && !fraction; ++i) {
    fraction = clock.secondsSinceMidnight() != std::floor(t);
    clock.sleepMilliseconds(3);
  }
  EXPECT_TRUE(fraction);
}

TEST(SystemClock, SleepLetsTimePass) {
  SystemClock clock;
  const auto before = std::chrono::steady_clock::now();
  clock.sleepMilliseconds(30);
  EXPECT_GE(std::chrono::steady_clock::now() - before,
            std::chrono::milliseconds(30));
}

TEST(SystemClockDeathTest, AnInterruptEndsASleep) {
  // The sleep asks for 120 s and must be over within 60 s, so one that ignored the signal fails.
  // Exactly one interrupt must also have been counted.
  EXPECT_EXIT(
      {
        installInterruptHandlers();
        std::thread interrupter([] {
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
          ::kill(::getpid(), SIGINT);
        });
        SystemClock clock;
        const auto before = std::chrono::steady_clock::now();
        clock.sleepMilliseconds(120000);
        const bool early = std::chrono::steady_clock::now() - before <
                           std::chrono::seconds(60);
        interrupter.join();
        std::_Exit(early && interruptCount() == 1 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace quillora
