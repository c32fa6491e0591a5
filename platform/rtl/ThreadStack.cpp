/*
 * Looks up the calling thread's stack base through pthreads and caches it per thread.
 */
#include "platform/rtl/ThreadStack.h"

#include <pthread.h>

const char* CurrentThreadStackLow() {
    thread_local const char* const low = [] {
        const char* found = nullptr;
        pthread_attr_t attr;
        if (pthread_getattr_np(pthread_self(), &attr) != 0)
            return found;
        void* address = nullptr;
        size_t size = 0;
        if (pthread_attr_getstack(&attr, &address, &size) == 0)
            found = static_cast<const char*>(address);
        pthread_attr_destroy(&attr);
        return found;
    }();
    return low;
}
