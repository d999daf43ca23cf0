// A message passing of one rank among size, for tests: it records what was
// sent and hands out the messages a test puts in its inbox, in that order.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/message_passing.h"

namespace quillora {

struct SentMessage {
  int to = 0;
  MessageKind kind = MessageKind::kWarrior;
  std::string body;
};

class FakeMessagePassing final : public MessagePassing {
 public:
  FakeMessagePassing(int rank, int size) : rank_(rank), size_(size) {}

  int rank() const override { return rank_; }
  int size() const override { return size_; }
  void send(int to, MessageKind kind, std::string body) override {
    sent_.push_back({to, kind, std::move(body)});
  }
  std::optional<Message> receive() override {
    ++receives_;
    if (inbox_.empty()) return std::nullopt;
    Message message = std::move(inbox_.front());
    inbox_.pop_front();
    return message;
  }
  bool sendsDone() override { return true; }
  void broadcast(std::string& text) override {
    if (rank_ != 0) text = broadcastText_;
  }
  bool allAgree(bool ok) override { return ok && othersAgree_; }

  void deliver(int from, MessageKind kind, std::string body = "") {
    inbox_.push_back({from, kind, std::move(body)});
  }
  const std::vector<SentMessage>& sent() const { return sent_; }
  // The messages of one kind sent so far.
  std::vector<SentMessage> sentOf(MessageKind kind) const {
    std::vector<SentMessage> of;
    for (const SentMessage& m : sent_) {
      if (m.kind == kind) of.push_back(m);
    }
    return of;
  }
  int receives() const { return receives_; }
  bool inboxEmpty() const { return inbox_.empty(); }
  // What rank 0 broadcasts, as seen by another rank.
  void setBroadcastText(std::string text) { broadcastText_ = std::move(text); }
  void setOthersAgree(bool agree) { othersAgree_ = agree; }

 private:
  int rank_;
  int size_;
  std::vector<SentMessage> sent_;
  std::deque<Message> inbox_;
  int receives_ = 0;
  std::string broadcastText_;
  bool othersAgree_ = true;
};

}  // namespace quillora
