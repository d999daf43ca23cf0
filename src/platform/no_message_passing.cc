// A build without MPI: there is no parallel job to join.
#include "platform/message_passing.h"

namespace quillora {

std::unique_ptr<MessagePassing> joinParallelJob() { return nullptr; }

}  // namespace quillora
