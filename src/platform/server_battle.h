// One battle fought on a resident simulator, with the fault handling that
// makes it as dependable as a battle run through the shell: a time limit, a
// second try on a new server, and ctrl-c ending the battle under way.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/simulator_server.h"

namespace quillora {

enum class ServerBattleEnd {
  kAnswered,     // answer holds the battle's answer
  kFailed,       // two servers in a row broke, hung or would not start
  kInterrupted,  // a ctrl-c (or a request to end) came while it waited
};

// Sends arguments to server, calls meanwhile once (when given) while the
// battle runs, and waits at most timeoutSeconds for the answer. A server
// that breaks (dies, closes, says something that is no answer) or does not
// answer in time is ended and the battle sent once more, to a new one;
// kFailed iff that try fails too. An interrupt that arrives while it waits
// ends the server at once (the battle is abandoned, as a ctrl-c in the
// terminal ends a simulator started by the shell). When meanwhile throws,
// the server is ended before the exception passes on.
ServerBattleEnd fightOnServer(SimulatorServer& server,
                              const std::vector<std::string>& arguments,
                              double timeoutSeconds, SimulatorAnswer& answer,
                              const std::function<void()>& meanwhile = {});

}  // namespace quillora
