/*
 * Reports a failed property and ends the process, records console output, and keeps one temporary
 * directory per process. The first call of scratchDir makes the directory, and its static object's
 * destructor removes it at a normal exit. The abort in fail runs no destructors, so a failed
 * property leaves it on disk.
 */
#include "fuzz_support.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>

namespace quillora::fuzz {
namespace {

class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quillora-fuzz-XXXXXX")
            .string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    // mkdtemp has replaced the X's in place, so pattern now holds the real name.
    path_ = pattern;
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  ~ScratchDirectory() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

void fail(std::string_view what, std::string_view input) {
  std::fprintf(stderr, "property failed: %.*s\ninput (%zu bytes): ",
               static_cast<int>(what.size()), what.data(), input.size());
  for (const char c : input) {
    const auto byte = static_cast<unsigned char>(c);
    // The backslash is escaped too, so a printed \x0a can only mean a byte.
    if (byte >= 32 && byte < 127 && byte != '\\') {
      std::fputc(byte, stderr);
    } else {
      std::fprintf(stderr, "\\x%02x", byte);
    }
  }
  std::fputc('\n', stderr);
  std::abort();
}

void SilentConsole::print(std::string_view text, bool lineEnd) {
  transcript_ += text;
  if (lineEnd) transcript_ += '\n';
}

const std::string& scratchDir() {
  static const ScratchDirectory dir;
  return dir.path();
}

}  // namespace quillora::fuzz
