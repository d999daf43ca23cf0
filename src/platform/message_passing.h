// Messages between the processes of one parallel job (the islands of an
// archipelago): each process has a rank from 0 to size - 1 and sends short
// texts to the others without waiting. Abstracted so that the islands can be
// tested without an MPI job; the real one is built only where MPI is found.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace quillora {

// What a message carries; the receiver tells them apart by this alone.
enum class MessageKind {
  kWarrior = 1,  // a warrior file's whole text
  kStop = 2,     // the sender has ended its run (empty body)
  kStats = 3,    // an island's figures, for rank 0
};

struct Message {
  int from = 0;
  MessageKind kind = MessageKind::kWarrior;
  std::string body;
};

class MessagePassing {
 public:
  MessagePassing() = default;
  MessagePassing(const MessagePassing&) = delete;
  MessagePassing& operator=(const MessagePassing&) = delete;
  virtual ~MessagePassing() = default;

  virtual int rank() const = 0;
  virtual int size() const = 0;

  // Starts sending body to rank to and returns at once; the text is kept
  // until it has gone. Messages from one sender to one receiver arrive in
  // the order they were sent.
  virtual void send(int to, MessageKind kind, std::string body) = 0;
  // Returns a message that has arrived, if any, without waiting.
  virtual std::optional<Message> receive() = 0;
  // Returns true iff every message sent so far has left this process.
  virtual bool sendsDone() = 0;

  // Collective calls: every rank must make them, in the same order.
  // Replaces text on every rank by rank 0's text.
  virtual void broadcast(std::string& text) = 0;
  // Returns true iff ok is true on every rank.
  virtual bool allAgree(bool ok) = 0;
};

// Joins the parallel job this process was started in (by mpirun), or a job
// of one when it was started alone. Returns nullptr iff this build has no
// MPI support. The job is left when the object goes.
std::unique_ptr<MessagePassing> joinParallelJob();

}  // namespace quillora
