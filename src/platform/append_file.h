// A file opened for appending and held open for as long as the object lives,
// for a console that writes into it (an island's report lines).
#pragma once

#include <string>

namespace quillora {

class AppendFile {
 public:
  // Opens path for appending, creating it when missing; when it cannot be
  // opened, fd() writes nowhere.
  explicit AppendFile(const std::string& path);
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;
  ~AppendFile();

  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace quillora
