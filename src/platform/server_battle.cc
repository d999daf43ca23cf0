/*
 * Carries one battle through at most two tries on a server it borrows. The constructor sends the
 * request and advances once; the caller then polls descriptors() and calls advance() until it
 * returns true or throws. The constructor and advance() share the count in tries_, and once ended_
 * is set, descriptors() is empty and kill() and the destructor leave the server alone.
 */
#include "platform/server_battle.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <utility>

#include "base/errors.h"

namespace quillora {
namespace {

// The server's own exit tells of the shortage, not the system's reason.
const GeneralError kBattleProcessShortage{
    "Could not start a process (fork) for a battle",
    "the resident pmars found no process, pipe or memory file for it"};

}  // namespace

ServerBattle::ServerBattle(SimulatorServer& server, TryTimer& timer,
                           std::vector<std::string> arguments,
                           double tryLimitSeconds)
    : server_(server),
      timer_(timer),
      arguments_(std::move(arguments)),
      tryLimitSeconds_(tryLimitSeconds) {
  // A refused send() uses up a try: after one refusal and one success tries_ is 2, and a later
  // failure in advance() is final.
  if (!send() && !send()) {
    ended_ = true;
    if (server_.lackedResources()) throw kBattleProcessShortage;
    return;
  }
  // This may already end the battle or throw. The destructor does not run after a throw from here,
  // but advance() has called end() by then.
  advance();
}

ServerBattle::~ServerBattle() {
  if (!ended_) server_.end();
}

std::vector<int> ServerBattle::descriptors() const {
  if (ended_) return {};
  std::vector<int> fds;
  if (server_.answerDescriptor() >= 0)
    fds.push_back(server_.answerDescriptor());
  if (timer_.descriptor() >= 0) fds.push_back(timer_.descriptor());
  return fds;
}

bool ServerBattle::send() {
  ++tries_;
  if (!server_.send(arguments_)) return false;
  timer_.arm(tryLimitSeconds_);
  return true;
}

bool ServerBattle::advance() {
  if (ended_) return true;
  for (;;) {
    SimulatorAnswer answer;
    SimulatorServer::Progress progress = server_.readAnswer(answer);
    // The timer is asked only while no answer is there, so an answer that arrives together with
    // the expiry still counts.
    const bool timeUp =
        progress == SimulatorServer::Progress::kPending && timer_.expired();
    if (progress == SimulatorServer::Progress::kAnswered) {
      answer_ = std::move(answer);
    } else if (progress == SimulatorServer::Progress::kPending && !timeUp) {
      return false;
    } else {
      server_.end();
      // A second try on a new server, unless this was it.
      if (tries_ < 2 && send()) continue;
      ended_ = true;
      if (server_.lackedResources()) throw kBattleProcessShortage;
    }
    ended_ = true;
    return true;
  }
}

void ServerBattle::kill() {
  if (ended_) return;
  server_.end();
  ended_ = true;
}

bool serverAnswers(SimulatorServer& server,
                   const std::vector<std::string>& arguments, double seconds) {
  const auto end = std::chrono::steady_clock::now() +
                   std::chrono::duration_cast<std::chrono::nanoseconds>(
                       std::chrono::duration<double>(seconds));
  TryTimer timer;
  // Each try gets half: with seconds = 10, a server that hangs is given up after 5 and tried for 5
  // more.
  ServerBattle battle(server, timer, arguments, seconds / 2);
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

}  // namespace quillora
