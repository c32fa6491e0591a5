#pragma once
// Runs a call on a thread of its own with a stack of the given size, and waits for it; an
// exception the call raises is raised again on the calling thread.

#include <cstddef>
#include <exception>
#include <functional>
#include <pthread.h>
#include <stdexcept>

inline void RunWithStack(size_t stackBytes, const std::function<void()>& call) {
    struct TJob {
        const std::function<void()>* Call;
        std::exception_ptr Error;
    } job{&call, nullptr};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, stackBytes);
    pthread_t thread;
    const int started = pthread_create(
        &thread, &attr,
        [](void* data) -> void* {
            auto* job = static_cast<TJob*>(data);
            try {
                (*job->Call)();
            } catch (...) {
                job->Error = std::current_exception();
            }
            return nullptr;
        },
        &job);
    pthread_attr_destroy(&attr);
    if (started != 0)
        throw std::runtime_error("the thread could not be started");
    pthread_join(thread, nullptr);
    if (job.Error)
        std::rethrow_exception(job.Error);
}
