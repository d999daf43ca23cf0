/*
 * Serves draws from the front of a queue, then the fallback.
 */
#include "testing/scripted_random.h"

#include <gtest/gtest.h>

namespace quillora {

float ScriptedRandom::next() {
  ++draws_;
  if (script_.empty()) {
    // ADD_FAILURE is not fatal, so the fallback is still returned.
    if (strict_) ADD_FAILURE() << "random script exhausted at draw " << draws_;
    return fallback_;
  }
  const float value = script_.front();
  script_.pop_front();
  return value;
}

}  // namespace quillora
