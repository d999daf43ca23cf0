#include "platform/descriptor_wait.h"

#include <poll.h>

#include "platform/interrupts.h"

namespace quillora {

DescriptorWait waitForDescriptors(const std::vector<int>& fds, int timeoutMs,
                                  std::vector<int>& ready) {
  ready.clear();
  if (interruptCount() > 0) return DescriptorWait::kInterrupted;
  std::vector<pollfd> polled;
  polled.reserve(fds.size() + 1);
  for (const int fd : fds) polled.push_back({fd, POLLIN, 0});
  // An interrupt counted from here on, in whichever thread, leaves a byte in
  // the wake pipe, so that this wait cannot miss it.
  const int wake = interruptWakeDescriptor();
  if (wake >= 0) polled.push_back({wake, POLLIN, 0});
  const int n = ::poll(polled.data(), polled.size(), timeoutMs);
  if (wake >= 0 && polled.back().revents != 0) {
    drainInterruptWakes();
    polled.pop_back();
  }
  if (interruptCount() > 0) return DescriptorWait::kInterrupted;
  // A failed wait (a handler ran) is looked at again by the caller, as after
  // a timeout.
  if (n <= 0) return DescriptorWait::kTimedOut;
  for (const pollfd& p : polled) {
    if (p.revents != 0) ready.push_back(p.fd);
  }
  return ready.empty() ? DescriptorWait::kTimedOut : DescriptorWait::kReady;
}

}  // namespace quillora
