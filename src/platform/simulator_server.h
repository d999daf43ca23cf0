// A resident simulator: one long-lived process that fights battles on
// request, each in a fresh copy of the simulator, so that a battle costs no
// shell and no exec. Abstract so that it can be faked in tests; the real one
// is ForkServerProcess. A caller sends one request, waits for the answer
// with poll() on answerDescriptor() (so that many servers can be in flight
// at once) and reads it with readAnswer().
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace quillora {

// How one battle's copy of the simulator ended, and what it wrote.
struct SimulatorAnswer {
  bool signalled = false;   // ended by a signal (status is its number)
  int status = 0;           // the exit status, or the signal's number
  std::string output;       // its standard output, at most kMaxOutput bytes
  std::string errorOutput;  // its standard error, at most kMaxOutput bytes

  // Enough for the score lines of any battle; the rest is not sent.
  static constexpr std::size_t kMaxOutput = 4096;

  bool operator==(const SimulatorAnswer&) const = default;
};

class SimulatorServer {
 public:
  enum class Progress {
    kPending,   // the answer is not complete yet
    kAnswered,  // the answer is complete
    kBroken,    // the server closed or said something that is no answer;
                // it has been ended
  };

  SimulatorServer() = default;
  SimulatorServer(const SimulatorServer&) = delete;
  SimulatorServer& operator=(const SimulatorServer&) = delete;
  virtual ~SimulatorServer() = default;

  // Sends one battle: the arguments of an ordinary simulator command line
  // after the program name. Starts the server first when none runs.
  // Returns false iff the server could not be started or would not take
  // the request; it has then been ended.
  // REQUIRES: no answer pending.
  virtual bool send(const std::vector<std::string>& arguments) = 0;
  // The descriptor that turns readable when readAnswer() can make progress,
  // or -1 when it always can.
  virtual int answerDescriptor() const = 0;
  // Reads what has arrived, without blocking. On kAnswered, answer holds
  // the answer and the server takes the next request.
  virtual Progress readAnswer(SimulatorAnswer& answer) = 0;
  // Ends the server process and the battle it runs; the next send starts
  // a new one. Does nothing when none runs.
  virtual void end() = 0;
  // Returns true iff the server last ended because it could not get a
  // process, a pipe or memory for a battle.
  virtual bool lackedResources() const { return false; }
};

// Where resident simulators come from, and how a program name is found:
// the program's seam to start servers, absent where tests fake the shell.
class SimulatorServers {
 public:
  SimulatorServers() = default;
  SimulatorServers(const SimulatorServers&) = delete;
  SimulatorServers& operator=(const SimulatorServers&) = delete;
  virtual ~SimulatorServers() = default;

  // The file the shell runs for the command name ("" for none).
  virtual std::string commandPath(const std::string& name) = 0;
  // A server for the simulator at program, started at its first request.
  virtual std::unique_ptr<SimulatorServer> make(const std::string& program) = 0;
  // As make, but its battles yield the processor to others (the run's)
  // whenever both want it.
  virtual std::unique_ptr<SimulatorServer> makeBackground(
      const std::string& program) {
    return make(program);
  }
};

}  // namespace quillora
