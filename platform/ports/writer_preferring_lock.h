// A reader-writer lock under which a waiting writer goes ahead of new readers. The port bus
// is read on every access and written only when a device is attached; with the default
// reader preference a busy bus would starve the attach for good. Windows' slim lock queues
// new readers behind a waiting writer by itself; glibc's must be asked to.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <pthread.h>
#endif

namespace vdm {

class WriterPreferringLock {
  public:
#ifdef _WIN32
    WriterPreferringLock() = default;
    ~WriterPreferringLock() = default;

    // The names std::shared_lock and std::unique_lock expect.
    void lock() {
        AcquireSRWLockExclusive(&lock_);
    }
    void unlock() {
        ReleaseSRWLockExclusive(&lock_);
    }
    void lock_shared() {
        AcquireSRWLockShared(&lock_);
    }
    void unlock_shared() {
        ReleaseSRWLockShared(&lock_);
    }
#else
    WriterPreferringLock() {
        pthread_rwlockattr_t attributes;
        pthread_rwlockattr_init(&attributes);
        pthread_rwlockattr_setkind_np(&attributes, PTHREAD_RWLOCK_PREFER_WRITER_NONRECURSIVE_NP);
        pthread_rwlock_init(&lock_, &attributes);
        pthread_rwlockattr_destroy(&attributes);
    }
    ~WriterPreferringLock() {
        pthread_rwlock_destroy(&lock_);
    }

    // The names std::shared_lock and std::unique_lock expect.
    void lock() {
        pthread_rwlock_wrlock(&lock_);
    }
    void unlock() {
        pthread_rwlock_unlock(&lock_);
    }
    void lock_shared() {
        pthread_rwlock_rdlock(&lock_);
    }
    void unlock_shared() {
        pthread_rwlock_unlock(&lock_);
    }
#endif
    WriterPreferringLock(const WriterPreferringLock&) = delete;
    WriterPreferringLock& operator=(const WriterPreferringLock&) = delete;

  private:
#ifdef _WIN32
    SRWLOCK lock_ = SRWLOCK_INIT;
#else
    pthread_rwlock_t lock_;
#endif
};

}  // namespace vdm
