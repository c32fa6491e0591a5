#pragma once
// A worker clock that runs `Factor` milliseconds of its own for each one of the wall clock: the
// pauses and limits of seconds of a connect, a page's exchange or a flashing pass quickly, while a
// reply on the pseudo-terminal still gets real time to come.

#include "device/WorkerClock.h"

#include <chrono>
#include <cstdint>
#include <thread>

namespace apptest {

template <int FactorOf> class TFastClock : public TWorkerClock {
public:
    static constexpr int Factor = FactorOf;

    uint32_t Ticks() override {
        const auto elapsed = std::chrono::steady_clock::now() - start_;
        return static_cast<uint32_t>(
            std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count() * Factor / 1000);
    }
    void Sleep(uint32_t ms) override {
        std::this_thread::sleep_for(std::chrono::microseconds(ms * 1000 / Factor));
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

} // namespace apptest
