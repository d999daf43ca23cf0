// One battle on a resident simulator, watched without blocking beside other
// battles, with the fault handling that makes it as dependable as a battle
// run through the shell: a server that breaks (dies, closes, says something
// that is no answer) or does not answer within the time of one try is ended
// and the battle sent once more, to a new server; the battle fails only if
// that try fails too. A try that fails because the server found no process
// for the battle, or the system none for the server, is the resource error
// that says so, thrown by the constructor or advance().
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/simulator_server.h"
#include "platform/try_timer.h"

namespace quillora {

class ServerBattle {
 public:
  // Sends arguments to server at once; each try may take tryLimitSeconds,
  // kept by timer, which no other battle uses meanwhile. A battle that has
  // ended leaves the timer as it is: the next one arms it anew.
  ServerBattle(SimulatorServer& server, TryTimer& timer,
               std::vector<std::string> arguments, double tryLimitSeconds);
  ServerBattle(const ServerBattle&) = delete;
  ServerBattle& operator=(const ServerBattle&) = delete;
  // Ends the server when the battle is still under way.
  ~ServerBattle();

  // The descriptors to wait on (the server's answer and the end of the
  // try's time); empty once the battle has ended.
  std::vector<int> descriptors() const;
  // Takes in what has arrived, and tries again once when the server broke
  // or the try's time is up. Returns true iff the battle has ended.
  bool advance();
  // Ends the battle now, with its server.
  void kill();
  // The answer; nullopt when both tries failed or the battle was killed.
  const std::optional<SimulatorAnswer>& answer() const { return answer_; }

 private:
  // Sends the battle (again) and arms the try's time; false when the
  // server would not take it.
  bool send();

  SimulatorServer& server_;
  TryTimer& timer_;
  std::vector<std::string> arguments_;
  double tryLimitSeconds_;
  int tries_ = 0;
  bool ended_ = false;
  std::optional<SimulatorAnswer> answer_;
};

// Returns true iff server answers arguments within seconds, on either of
// two tries as a battle would: whether the program it runs is a server at
// all (a pmars without the server mode ends at once). Waits for the answer.
bool serverAnswers(SimulatorServer& server,
                   const std::vector<std::string>& arguments, double seconds);

}  // namespace quillora
