// The message passing of an MPI job, on Open MPI's C interface. Each kind of
// message travels with its own tag; sends are nonblocking and their texts
// are kept here until MPI reports them gone.
#include <mpi.h>

#include <list>
#include <memory>
#include <optional>
#include <string>

#include "platform/message_passing.h"

namespace quillora {
namespace {

class MpiMessagePassing final : public MessagePassing {
 public:
  MpiMessagePassing() {
    MPI_Init(nullptr, nullptr);
    MPI_Comm_rank(MPI_COMM_WORLD, &rank_);
    MPI_Comm_size(MPI_COMM_WORLD, &size_);
  }
  ~MpiMessagePassing() override {
    // What is still under way is given up rather than waited for: MPI
    // frees it when the job ends.
    for (Outgoing& out : outgoing_) MPI_Request_free(&out.request);
    MPI_Finalize();
  }

  int rank() const override { return rank_; }
  int size() const override { return size_; }

  void send(int to, MessageKind kind, std::string body) override {
    forgetSent();
    outgoing_.push_back({std::move(body), MPI_REQUEST_NULL});
    Outgoing& out = outgoing_.back();
    MPI_Isend(out.body.data(), static_cast<int>(out.body.size()), MPI_CHAR, to,
              static_cast<int>(kind), MPI_COMM_WORLD, &out.request);
  }

  std::optional<Message> receive() override {
    int arrived = 0;
    MPI_Status status;
    MPI_Iprobe(MPI_ANY_SOURCE, MPI_ANY_TAG, MPI_COMM_WORLD, &arrived, &status);
    if (arrived == 0) return std::nullopt;
    int count = 0;
    MPI_Get_count(&status, MPI_CHAR, &count);
    Message message;
    message.from = status.MPI_SOURCE;
    message.kind = static_cast<MessageKind>(status.MPI_TAG);
    message.body.resize(static_cast<std::size_t>(count));
    MPI_Recv(message.body.data(), count, MPI_CHAR, status.MPI_SOURCE,
             status.MPI_TAG, MPI_COMM_WORLD, MPI_STATUS_IGNORE);
    return message;
  }

  bool sendsDone() override {
    forgetSent();
    return outgoing_.empty();
  }

  void broadcast(std::string& text) override {
    int length = static_cast<int>(text.size());
    MPI_Bcast(&length, 1, MPI_INT, 0, MPI_COMM_WORLD);
    text.resize(static_cast<std::size_t>(length));
    MPI_Bcast(text.data(), length, MPI_CHAR, 0, MPI_COMM_WORLD);
  }

  bool allAgree(bool ok) override {
    int mine = ok ? 1 : 0;
    int all = 0;
    MPI_Allreduce(&mine, &all, 1, MPI_INT, MPI_MIN, MPI_COMM_WORLD);
    return all == 1;
  }

 private:
  struct Outgoing {
    std::string body;
    MPI_Request request;
  };

  void forgetSent() {
    for (auto it = outgoing_.begin(); it != outgoing_.end();) {
      int done = 0;
      MPI_Test(&it->request, &done, MPI_STATUS_IGNORE);
      it = done != 0 ? outgoing_.erase(it) : std::next(it);
    }
  }

  int rank_ = 0;
  int size_ = 1;
  // A list, so that a text never moves while MPI sends from it.
  std::list<Outgoing> outgoing_;
};

}  // namespace

std::unique_ptr<MessagePassing> joinParallelJob() {
  return std::make_unique<MpiMessagePassing>();
}

}  // namespace quillora
