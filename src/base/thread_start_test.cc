#include "base/thread_start.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>

namespace quillora {
namespace {

// Work that cannot be moved into a thread's state, as when the address
// space has no room for that state.
struct WorkWithoutRoom {
  WorkWithoutRoom() = default;
  WorkWithoutRoom(const WorkWithoutRoom&) { throw std::bad_alloc(); }
  WorkWithoutRoom(WorkWithoutRoom&&) { throw std::bad_alloc(); }
  void operator()() const {}
};

TEST(StartThreadTest, NoMemoryForTheThreadIsTheResourceStop) {
  try {
    std::thread thread = startThread(WorkWithoutRoom{});
    thread.join();
    FAIL() << "a thread started";
  } catch (const GeneralError& error) {
    EXPECT_EQ(error.file, "Could not start a thread");
    EXPECT_EQ(error.reason, std::strerror(ENOMEM));
  }
}

TEST(StartThreadTest, RunsTheWork) {
  bool ran = false;
  std::thread thread = startThread([&ran] { ran = true; });
  thread.join();
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace quillora
