#include "platform/server_battle.h"

#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <utility>

namespace quillora {

ServerBattle::ServerBattle(SimulatorServer& server,
                           std::vector<std::string> arguments,
                           double tryLimitSeconds)
    : server_(server),
      arguments_(std::move(arguments)),
      tryLimitSeconds_(tryLimitSeconds) {
  timerFd_ = ::timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
  if (!send() && !send()) {
    ended_ = true;
    endTimer();
    return;
  }
  advance();
}

ServerBattle::~ServerBattle() {
  if (!ended_) server_.end();
  endTimer();
}

std::vector<int> ServerBattle::descriptors() const {
  if (ended_) return {};
  std::vector<int> fds;
  if (server_.answerDescriptor() >= 0)
    fds.push_back(server_.answerDescriptor());
  if (timerFd_ >= 0) fds.push_back(timerFd_);
  return fds;
}

bool ServerBattle::send() {
  ++tries_;
  if (!server_.send(arguments_)) return false;
  if (timerFd_ >= 0) {
    const double whole = std::floor(tryLimitSeconds_);
    itimerspec limit{};
    limit.it_value.tv_sec = static_cast<time_t>(whole);
    limit.it_value.tv_nsec =
        static_cast<long>((tryLimitSeconds_ - whole) * 1e9);
    if (limit.it_value.tv_sec == 0 && limit.it_value.tv_nsec == 0) {
      limit.it_value.tv_nsec = 1;  // zero would disarm it
    }
    ::timerfd_settime(timerFd_, 0, &limit, nullptr);
  }
  return true;
}

bool ServerBattle::advance() {
  if (ended_) return true;
  for (;;) {
    SimulatorAnswer answer;
    SimulatorServer::Progress progress = server_.readAnswer(answer);
    std::uint64_t expirations = 0;
    const bool timeUp = progress == SimulatorServer::Progress::kPending &&
                        timerFd_ >= 0 &&
                        ::read(timerFd_, &expirations, sizeof expirations) ==
                            static_cast<ssize_t>(sizeof expirations);
    if (progress == SimulatorServer::Progress::kAnswered) {
      answer_ = std::move(answer);
    } else if (progress == SimulatorServer::Progress::kPending && !timeUp) {
      return false;
    } else {
      server_.end();
      // A second try on a new server, unless this was it.
      if (tries_ < 2 && send()) continue;
    }
    ended_ = true;
    endTimer();
    return true;
  }
}

void ServerBattle::kill() {
  if (ended_) return;
  server_.end();
  ended_ = true;
  endTimer();
}

bool serverAnswers(SimulatorServer& server,
                   const std::vector<std::string>& arguments, double seconds) {
  const auto end = std::chrono::steady_clock::now() +
                   std::chrono::duration_cast<std::chrono::nanoseconds>(
                       std::chrono::duration<double>(seconds));
  ServerBattle battle(server, arguments, seconds / 2);
  while (!battle.descriptors().empty()) {
    if (std::chrono::steady_clock::now() > end) {
      battle.kill();
      break;
    }
    std::vector<pollfd> watched;
    for (const int fd : battle.descriptors())
      watched.push_back({fd, POLLIN, 0});
    ::poll(watched.data(), watched.size(), 100);
    battle.advance();
  }
  return battle.answer().has_value();
}

void ServerBattle::endTimer() {
  if (timerFd_ >= 0) ::close(timerFd_);
  timerFd_ = -1;
}

}  // namespace quillora
