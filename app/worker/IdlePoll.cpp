/*
 * Decides when the two idle polls are due, using tick stamps from the worker clock, and counts how
 * many polls in a row went unanswered.
 */
#include "app/worker/IdlePoll.h"

#include "device/WorkerClock.h"

namespace {

constexpr uint32_t SupplyPeriodS = 20;
constexpr uint32_t KeepAlivePeriodS = 60;

// The tick values are milliseconds in 32 bits; the unsigned difference stays correct across a
// wrap, and the division truncates, so 20999 ms counts as 20 s and the supply read waits until
// 21000 ms.
uint32_t WholeSecondsSince(uint32_t start, uint32_t now) {
    return (now - start) / 1000;
}

} // namespace

TIdlePoll::TIdlePoll(TWorkerClock& clock, std::function<bool()> readSupplyVoltage,
                     std::function<bool()> keepAlive)
    : clock_(clock), readSupplyVoltage_(std::move(readSupplyVoltage)),
      keepAlive_(std::move(keepAlive)), lastSupply_(clock.Ticks()), lastKeepAlive_(lastSupply_) {}

void TIdlePoll::Run(bool busy) {
    if (busy)
        return;
    if (WholeSecondsSince(lastSupply_, clock_.Ticks()) > SupplyPeriodS) {
        Count(readSupplyVoltage_());
        lastSupply_ = clock_.Ticks();
    }
    if (WholeSecondsSince(lastKeepAlive_, clock_.Ticks()) > KeepAlivePeriodS) {
        Count(keepAlive_());
        lastKeepAlive_ = clock_.Ticks();
    }
}

void TIdlePoll::Count(bool answered) {
    unanswered_ = answered ? 0 : unanswered_ + 1;
}
