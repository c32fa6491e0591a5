/*
 * Keeps tick stamps fed by the flashing's events (steps, confirmed blocks, replies) and works out
 * from them, only when asked, both the silence test and the time left.
 */
#include "app/firmware/FlashTimeEstimate.h"

#include "platform/rtl/Clock.h"

#include <algorithm>

TFlashTimeEstimate::TFlashTimeEstimate(size_t blocks, uint32_t restartWaitMs)
    : blocks_(blocks), restartWaitMs_(restartWaitMs) {}

void TFlashTimeEstimate::StepStarted(TFlashStep step, int block, uint32_t now) {
    step_ = step;
    // Only block 0 sets writeStart_, so the mean spans every block.
    if (step == fsWrite && block == 0)
        writeStart_ = lastHeard_ = now;
    if (step == fsRestart)
        restartStart_ = now;
}

void TFlashTimeEstimate::BlockDone(uint32_t now) {
    ++done_;
    lastBlock_ = lastHeard_ = now;
}

void TFlashTimeEstimate::ReplyCame(uint32_t now) {
    if (step_ == fsWrite)
        lastHeard_ = now;
}

bool TFlashTimeEstimate::Unanswered(uint32_t now) const {
    if (step_ != fsWrite)
        return false;
    const uint32_t quiet = TicksBetween(lastHeard_, now);
    if (done_ == 0)
        return quiet > UnansweredMs;
    // Example: writeStart_ 0, lastBlock_ 2000, done_ 4 gives a mean of 500, so silence must pass
    // max(1500, 5500) = 5500 ms.
    const uint64_t mean = TicksBetween(writeStart_, lastBlock_) / done_;
    return quiet > std::max<uint64_t>(3 * mean, mean + UnansweredMs);
}

std::optional<uint32_t> TFlashTimeEstimate::MsLeft(uint32_t now) const {
    if (Unanswered(now))
        return std::nullopt;
    switch (step_) {
    case fsRestart:
        // The min keeps the result from wrapping below zero once the wait has run past its length.
        return restartWaitMs_ - std::min(TicksBetween(restartStart_, now), restartWaitMs_);
    case fsFinish:
        return restartWaitMs_;
    case fsWrite: {
        if (done_ == 0)
            return std::nullopt;
        const uint64_t mean = TicksBetween(writeStart_, lastBlock_) / done_;
        // The block on its way counts down from the mean, never below it.
        const uint64_t current = std::min<uint64_t>(TicksBetween(lastBlock_, now), mean);
        // Example: 10 blocks, 4 done, mean 500: 3000 ms, less up to 500 ms of the current block,
        // plus the restart wait.
        const uint64_t left = (blocks_ - std::min(done_, blocks_)) * mean;
        return static_cast<uint32_t>(
            std::min<uint64_t>(left - std::min(left, current) + restartWaitMs_, UINT32_MAX));
    }
    default:
        return std::nullopt;
    }
}
