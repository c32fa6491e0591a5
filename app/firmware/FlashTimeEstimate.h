#pragma once
// How long a flashing still takes, told from the pace of its blocks: the blocks left at the mean
// time the blocks so far took, then the unit's restart wait, whose length is known; during that
// wait, what is left of it. Nothing is told before the first block is done (the entry into the
// bootloader and the erase say nothing about the pace of the blocks), nor while a block is
// waited for far longer than the blocks before it with nothing from the unit (it does not answer:
// its tries may take minutes); any reply, a refusal too, ends such a silence. Times are the
// flashing clock's ticks, so that a test clock decides them.

#include "app/firmware/FlashSession.h"

#include <cstddef>
#include <cstdint>
#include <optional>

class TFlashTimeEstimate {
public:
    TFlashTimeEstimate(size_t blocks, uint32_t restartWaitMs = TFlashSession::RestartWaitMs);

    // A step begins at `now` (for fsWrite once per block, `block` its index).
    void StepStarted(TFlashStep step, int block, uint32_t now);
    // A block was confirmed at `now`.
    void BlockDone(uint32_t now);
    // The unit replied at `now`, whatever it said.
    void ReplyCame(uint32_t now);

    // Milliseconds still to go at `now`; none while nothing tells it.
    std::optional<uint32_t> MsLeft(uint32_t now) const;
    // True while nothing has come from the unit, since the last block was confirmed or the last
    // reply came, for more than three times as long as the blocks before took, and at least
    // UnansweredMs longer (UnansweredMs for the first).
    bool Unanswered(uint32_t now) const;

    static constexpr uint32_t UnansweredMs = 5000;
    // The times shown go on at least this often while a flashing runs, whatever the unit
    // answers, also while a box (the question before giving up) holds the windows' loop.
    static constexpr unsigned TimesIntervalMs = 250;

private:
    size_t blocks_;
    uint32_t restartWaitMs_;
    TFlashStep step_ = fsEnter;
    uint32_t writeStart_ = 0; // the first block went out
    uint32_t lastBlock_ = 0;  // the last block was confirmed
    uint32_t lastHeard_ = 0;  // the first block went out, or the unit last replied
    uint32_t restartStart_ = 0;
    size_t done_ = 0;
};
