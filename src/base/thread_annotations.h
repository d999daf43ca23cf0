// Which lock guards which member, said in the type so that clang's
// -Wthread-safety checks it (the thread-safety preset builds with it); the
// macros are empty for other compilers. As in LevelDB and Abseil.
#pragma once

#if defined(__clang__)
#define QUILLORA_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define QUILLORA_THREAD_ANNOTATION(x)
#endif

// A type that is a lock.
#define CAPABILITY(x) QUILLORA_THREAD_ANNOTATION(capability(x))
// A type whose objects hold a lock from their making to their end.
#define SCOPED_CAPABILITY QUILLORA_THREAD_ANNOTATION(scoped_lockable)
// A member read or written only with the lock held.
#define GUARDED_BY(x) QUILLORA_THREAD_ANNOTATION(guarded_by(x))
// A function called only with the locks held.
#define REQUIRES(...) \
  QUILLORA_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
// A function called only without the locks held (it takes them).
#define EXCLUDES(...) QUILLORA_THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))
// A function that takes, or lets go of, the locks.
#define ACQUIRE(...) QUILLORA_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
#define RELEASE(...) QUILLORA_THREAD_ANNOTATION(release_capability(__VA_ARGS__))
