/*
 * Queues file replacements and later makes them in order, so that the last one added for a path
 * decides its content.
 */
#include "soup/held_replacements.h"

#include <utility>

#include "base/errors.h"
#include "base/text_file.h"

namespace quillora {

void HeldReplacements::add(std::string path, std::string tempPath,
                           std::string content, Failure failure) {
  held_.push_back(
      {std::move(path), std::move(tempPath), std::move(content), failure});
}

bool HeldReplacements::holds(const std::string& path) const {
  for (const Replacement& r : held_) {
    if (r.path == path) return true;
  }
  return false;
}

void HeldReplacements::complete() {
  std::vector<Replacement> now;
  // Emptying held_ before the first write means that a throw drops the remaining replacements with
  // now, and a second complete cannot repeat them.
  now.swap(held_);
  for (const Replacement& r : now) {
    try {
      replaceFileAtomically(r.path, r.tempPath, r.content);
    } catch (const FileError& error) {
      // The write itself reports only FileError here; the kind stored with the replacement decides
      // whether it leaves as GeneralError with the same file and reason.
      if (r.failure == Failure::kGeneralError) {
        throw GeneralError{error.file, error.reason};
      }
      throw;
    }
  }
}

void HeldReplacements::completeQuietly() noexcept {
  try {
    complete();
  } catch (...) {
  }
}

void replaceNowOrHold(HeldReplacements* held, const std::string& path,
                      const std::string& tempPath, std::string content,
                      HeldReplacements::Failure failure) {
  if (held == nullptr) {
    replaceFileAtomically(path, tempPath, content);
  } else {
    held->add(path, tempPath, std::move(content), failure);
  }
}

}  // namespace quillora
