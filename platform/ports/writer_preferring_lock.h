// A reader-writer lock under which a waiting writer goes ahead of new readers. The port bus
// is read on every access and written only when a device is attached; with the default
// reader preference a busy bus would starve the attach for good.
#pragma once

#include <pthread.h>

namespace vdm {

class WriterPreferringLock {
  public:
    WriterPreferringLock() {
        pthread_rwlockattr_t attributes;
        pthread_rwlockattr_init(&attributes);
        pthread_rwlockattr_setkind_np(&attributes, PTHREAD_RWLOCK_PREFER_WRITER_NONRECURSIVE_NP);
        pthread_rwlock_init(&lock_, &attributes);
        pthread_rwlockattr_destroy(&attributes);
    }
    ~WriterPreferringLock() { pthread_rwlock_destroy(&lock_); }
    WriterPreferringLock(const WriterPreferringLock&) = delete;
    WriterPreferringLock& operator=(const WriterPreferringLock&) = delete;

    // The names std::shared_lock and std::unique_lock expect.
    void lock() { pthread_rwlock_wrlock(&lock_); }
    void unlock() { pthread_rwlock_unlock(&lock_); }
    void lock_shared() { pthread_rwlock_rdlock(&lock_); }
    void unlock_shared() { pthread_rwlock_unlock(&lock_); }

  private:
    pthread_rwlock_t lock_;
};

}  // namespace vdm
