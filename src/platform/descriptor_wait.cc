#include "platform/descriptor_wait.h"

#include <poll.h>
#include <signal.h>

#include <ctime>

#include "platform/interrupts.h"

namespace quillora {
namespace {

// Blocks the signals the interrupt count follows for its lifetime, so that
// one arriving between the check of the count and the wait is held back
// until ppoll lets it in.
class InterruptsHeld {
 public:
  InterruptsHeld() {
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGINT);
    sigaddset(&held, SIGTERM);
    sigaddset(&held, SIGHUP);
    ::sigprocmask(SIG_BLOCK, &held, &previous_);
  }
  InterruptsHeld(const InterruptsHeld&) = delete;
  InterruptsHeld& operator=(const InterruptsHeld&) = delete;
  ~InterruptsHeld() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }

  const sigset_t* previous() const { return &previous_; }

 private:
  sigset_t previous_;
};

}  // namespace

DescriptorWait waitForDescriptors(const std::vector<int>& fds, int timeoutMs,
                                  std::vector<int>& ready) {
  ready.clear();
  std::vector<pollfd> polled;
  polled.reserve(fds.size());
  for (const int fd : fds) polled.push_back({fd, POLLIN, 0});
  timespec timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000000L};

  const InterruptsHeld held;
  if (interruptCount() > 0) return DescriptorWait::kInterrupted;
  const int n = ::ppoll(polled.data(), polled.size(),
                        timeoutMs < 0 ? nullptr : &timeout, held.previous());
  if (n < 0) {
    // A handler ran (the interrupt count's, or another such as the
    // terminal's resize): the caller looks again, as after a timeout.
    return interruptCount() > 0 ? DescriptorWait::kInterrupted
                                : DescriptorWait::kTimedOut;
  }
  if (n == 0) return DescriptorWait::kTimedOut;
  for (const pollfd& p : polled) {
    if (p.revents != 0) ready.push_back(p.fd);
  }
  return DescriptorWait::kReady;
}

}  // namespace quillora
