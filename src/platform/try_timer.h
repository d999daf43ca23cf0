// The time limit of one try of a battle on a resident simulator, as a timer
// descriptor that can be waited on beside the server's answer. One timer
// serves the battles of a slot one after another, so that a battle makes no
// descriptor of its own.
#pragma once

namespace quillora {

class TryTimer {
 public:
  TryTimer();
  ~TryTimer();
  TryTimer(const TryTimer&) = delete;
  TryTimer& operator=(const TryTimer&) = delete;

  // Starts the time anew, forgetting an earlier expiry.
  void arm(double seconds);
  // Returns true iff the armed time is up.
  bool expired();
  // -1 when the system gave no timer: the time then never runs out.
  int descriptor() const { return fd_; }

 private:
  int fd_ = -1;
};

}  // namespace quillora
