/*
 * Checks the bounded discard and the three courses of a wait: a key at once, a key after many
 * pauses, and an interrupt.
 */
#include "tools/key_waits.h"

#include <gtest/gtest.h>

#include "platform/interrupts.h"
#include "testing/fake_console.h"
#include "testing/waiting_user_console.h"

namespace quillora {
namespace {

TEST(KeyWaitsTest, DiscardMakesABoundedNumberOfReads) {
  FakeConsole console;
  // 50 keys more than the 200 reads take, so the bound shows in what is left.
  console.pushKeys(std::string(250, 'k'));
  discardPendingKeys(console);
  EXPECT_EQ(console.keyReads(), 200);
  EXPECT_EQ(console.pendingKeys(), 50u);
}

TEST(KeyWaitsTest, WaitTakesOneKey) {
  // An interrupt left pending by another test would end the wait before its first read.
  clearInterrupts();
  FakeConsole console;
  console.pushKeys("ab");
  EXPECT_TRUE(waitForKey(console));
  EXPECT_EQ(console.pendingKeys(), 1u);
}

TEST(KeyWaitsTest, WaitPausesBetweenEmptyReads) {
  clearInterrupts();
  FakeConsole screen;
  WaitingUserConsole console(screen);
  console.pressWhenWaiting({"x"});
  EXPECT_TRUE(waitForKey(console));
  EXPECT_EQ(console.sights().size(), 1u);
  // The user's key comes on the read after 200 empty ones.
  EXPECT_EQ(console.inputWaits(), 200);
}

TEST(KeyWaitsTest, CtrlCEndsAWaitWithoutKeys) {
  FakeConsole console;
  simulateInterrupt();
  EXPECT_FALSE(waitForKey(console));
  clearInterrupts();
}

}  // namespace
}  // namespace quillora
