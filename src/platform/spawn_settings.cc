/*
 * Collects posix_spawn settings in two C objects that the constructor fills and the destructor
 * releases. File actions run in the child in the order they were added, so a descriptor must be
 * opened before it is duplicated.
 */
#include "platform/spawn_settings.h"

#include <signal.h>

namespace quillora {

SpawnSettings::SpawnSettings(std::initializer_list<int> defaultSignals,
                             bool ownGroup) {
  posix_spawnattr_init(&attributes_);
  posix_spawn_file_actions_init(&files_);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (const int signal : defaultSignals) sigaddset(&defaults, signal);
  posix_spawnattr_setsigdefault(&attributes_, &defaults);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes_, &none);
  // The signal set and mask count only while their flags are set.
  short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
  if (ownGroup) {
    // Group 0 stands for the child's own id, making it the leader.
    posix_spawnattr_setpgroup(&attributes_, 0);
    flags |= POSIX_SPAWN_SETPGROUP;
  }
  posix_spawnattr_setflags(&attributes_, flags);
}

SpawnSettings::~SpawnSettings() {
  posix_spawn_file_actions_destroy(&files_);
  posix_spawnattr_destroy(&attributes_);
}

void SpawnSettings::open(int fd, const char* path, int flags) {
  posix_spawn_file_actions_addopen(&files_, fd, path, flags, 0);
}

void SpawnSettings::duplicate(int from, int fd) {
  posix_spawn_file_actions_adddup2(&files_, from, fd);
}

}  // namespace quillora
