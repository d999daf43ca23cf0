#include "soup/cell_store.h"

namespace quillora {
namespace {

// Far above what a soup of thousands of cells holds; a larger soup's files
// are read again once the texts kept are dropped.
constexpr std::size_t kMaxKeptBytes = std::size_t{64} << 20;

}  // namespace

const std::string* StampedTexts::current(const std::string& path) {
  const auto found = entries_.find(path);
  if (found == entries_.end()) return nullptr;
  if (fileStamp(path) == found->second.stamp) return &found->second.text;
  bytes_ -= found->second.text.size();
  entries_.erase(found);
  return nullptr;
}

void StampedTexts::keep(const std::string& path, const std::string& text,
                        const FileStamp& stamp) {
  forget(path);
  if (bytes_ + text.size() > kMaxKeptBytes) {
    entries_.clear();
    bytes_ = 0;
  }
  entries_.emplace(path, Entry{text, stamp});
  bytes_ += text.size();
}

void StampedTexts::forget(const std::string& path) {
  const auto found = entries_.find(path);
  if (found == entries_.end()) return;
  bytes_ -= found->second.text.size();
  entries_.erase(found);
}

bool DiskCells::read(const std::string& path, std::string& text) {
  if (texts_ == nullptr) return readTextFile(path, text);
  if (const std::string* kept = texts_->current(path)) {
    text = *kept;
    return true;
  }
  FileStamp stamp;
  if (!readTextFile(path, text, stamp)) return false;
  texts_->keep(path, text, stamp);
  return true;
}

// A file read or written since and unchanged was readable then and is still.
bool DiskCells::refresh(const std::string& path) {
  if (texts_ != nullptr && texts_->current(path) != nullptr) return true;
  return canOpenForReading(path);
}

void DiskCells::replace(const std::string& path, std::string text) {
  if (texts_ != nullptr) texts_->forget(path);
  replaceFileAtomically(path, workingFile_, text);
  if (texts_ == nullptr) return;
  if (const std::optional<FileStamp> stamp = fileStamp(path)) {
    texts_->keep(path, text, *stamp);
  }
}

}  // namespace quillora
