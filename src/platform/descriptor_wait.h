// Waiting for child processes without missing a signal: one wait on a set
// of descriptors that also ends when ctrl-c, SIGTERM or SIGHUP arrives, in
// whichever thread, including one that arrives just before the wait begins.
#pragma once

#include <vector>

namespace quillora {

enum class DescriptorWait {
  kReady,        // at least one descriptor is readable or hung up
  kTimedOut,     // timeoutMs passed first (or a handler ran: look again)
  kInterrupted,  // interruptCount() is above 0 (it may have been already)
};

// Waits until one of fds is ready for reading (or hung up), timeoutMs
// milliseconds have passed (a negative timeout waits without limit), or an
// interrupt is counted. ready receives the descriptors that are ready.
DescriptorWait waitForDescriptors(const std::vector<int>& fds, int timeoutMs,
                                  std::vector<int>& ready);

}  // namespace quillora
