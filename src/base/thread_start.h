// Starting a thread where the system may refuse one (a limit on processes,
// an address space too small for its stack).
#pragma once

#include <cerrno>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

#include "base/errors.h"

namespace quillora {

// Starts a thread that runs work. Throws the resource error "Could not start
// a thread" with the system's reason when none can be had: the system
// refused one, or there was no memory for its state (in a small address
// space), which the caller must see as the same stop, so that it can end the
// threads it started before.
template <typename Work>
std::thread startThread(Work&& work) {
  try {
    return std::thread(std::forward<Work>(work));
  } catch (const std::system_error& error) {
    throw resourceError("start a thread", error.code().value());
  } catch (const std::bad_alloc&) {
    throw resourceError("start a thread", ENOMEM);
  }
}

}  // namespace quillora
