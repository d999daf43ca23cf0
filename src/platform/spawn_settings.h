// The settings of one child started with posix_spawn, released on every way
// out: the signals it takes at their default action, none blocked, a
// process group of its own where asked, and its descriptors.
#pragma once

#include <spawn.h>

#include <initializer_list>

namespace quillora {

class SpawnSettings {
 public:
  SpawnSettings(std::initializer_list<int> defaultSignals, bool ownGroup);
  SpawnSettings(const SpawnSettings&) = delete;
  SpawnSettings& operator=(const SpawnSettings&) = delete;
  ~SpawnSettings();

  // The child's descriptor fd opened on path with flags.
  void open(int fd, const char* path, int flags);
  // The child's descriptor fd as a copy of its descriptor from.
  void duplicate(int from, int fd);

  const posix_spawnattr_t* attributes() const { return &attributes_; }
  const posix_spawn_file_actions_t* files() const { return &files_; }

 private:
  posix_spawnattr_t attributes_;
  posix_spawn_file_actions_t files_;
};

}  // namespace quillora
