/*
 * Runs the bootloader dialogue. Run walks the steps, and each step is a TryUpTo3 loop around
 * Request. Request calls the link, turns a raised error into a lost line (or into a stop when the
 * observer asked for one), checks for hang-up words and refusals, and reports to the observer. A
 * single TFlashResult is threaded through every call and carries progress (Step, Block) and
 * failure marks alike. Once LineLost or foStopped is set, every later TryUpTo3 gives up before its
 * next attempt. Pause waits in 1 ms sleeps on the worker clock, feeding the observer as it goes.
 * WriteBlocks collects check sums of confirmed blocks for the finishing command.
 */
#include "app/firmware/FlashSession.h"

#include "device/FirmwareVersion.h"
#include "device/ReplyCollector.h"
#include "device/ReplyLine.h"
#include "device/WorkerClock.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Strings.h"

#include <algorithm>

const char* FlashStepText(TFlashStep step) {
    switch (step) {
    case fsEnter:
        return "Идет переход в режим перепрошивки...";
    case fsErase:
        return "Идет очистка памяти...";
    case fsWrite:
        return "Идет загрузка новой версии прошивки...";
    case fsFinish:
        return "Идет перепрошивка...";
    default:
        return nullptr;
    }
}

const char* FlashStepAnnounced(TFlashStep step, int block) {
    // Example: fsWrite with block 0 gives the write text, block 3 gives null, so the write step is
    // told once and every other step each time it starts.
    return step != fsWrite || block == 0 ? FlashStepText(step) : nullptr;
}

TFlashMemory TFlashResult::Memory() const {
    // Example: Step fsErase with MemoryBefore Untouched gives MaybeErased; Step fsCheck with
    // MemoryBefore MaybeErased keeps MaybeErased. std::max relies on the enum's declared order
    // Untouched < MaybeErased < Erased.
    if (Ok())
        return TFlashMemory::Untouched;
    // The dialogue goes past the erase only once the unit has confirmed it.
    const TFlashMemory now = Step > fsErase    ? TFlashMemory::Erased
                             : Step == fsErase ? TFlashMemory::MaybeErased
                                               : TFlashMemory::Untouched;
    return std::max(now, MemoryBefore);
}

TFlashSession::TFlashSession(TBootLink& link, TWorkerClock& clock, TFlashObserver& observer)
    : link_(link), clock_(clock), observer_(observer) {}

bool TFlashSession::LineAlive(const std::string& reply) {
    // Plain case-sensitive substring search anywhere in the reply, so one hang-up word among other
    // lines still counts.
    for (const char* word : {"NO CARRIER", "DISCONNECT", "BUSY"})
        if (reply.find(word) != std::string::npos)
            return false;
    return true;
}

// The erase and the end are done only when the unit says "OK": the cable takes any reply on its
// last try, and an error text of the unit's own is no success.
bool TFlashSession::Confirmed(const std::string& reply) {
    // Each line is tested alone and the lambda ignores the rule's second argument.
    return TReplyLineRule::AnyLine(
        reply, [](std::string_view line, bool) { return TReplyLineRule::IsWord(line, "OK"); });
}

bool TFlashSession::Stopping(TFlashResult& result) {
    // Once foStopped is set it stays, without asking the observer again, so each later check
    // agrees.
    if (result.Outcome == foStopped)
        return true;
    if (!observer_.StopRequested())
        return false;
    result.Outcome = foStopped;
    return true;
}

bool TFlashSession::Request(TKind kind, const std::string& command, TFlashResult& result) {
    // Cleared first, so a request that raised leaves an empty reply and RequestDone reports that
    // nothing came.
    result.Reply.clear();
    bool ok = false;
    try {
        switch (kind) {
        case rkShort:
            ok = link_.BootRequest(command, result.Reply);
            break;
        case rkLong:
            ok = link_.BootRequestLong(command, result.Reply);
            break;
        case rkBlock:
            ok = link_.BootWriteBlock(command, result.Reply);
            break;
        }
    } catch (const Exception& e) {
        // A request cut short at the observer's word is a stop, not a lost line.
        if (observer_.StopRequested()) {
            // A stop leaves LineLost false, so the unit-state text adds no lost-line remark, and
            // the next Stopping check sees foStopped.
            result.Outcome = foStopped;
        } else {
            result.Error = e.Message();
            result.Failure = std::current_exception();
            result.LineLost = true;
        }
        ok = false;
    }
    // Checked even when the link returned true, so an accepted reply carrying a hang-up word still
    // fails the request.
    if (!LineAlive(result.Reply))
        result.LineLost = true;
    // Recomputed on every request, so Refused describes only the last one.
    result.Refused = TReplyCollector::IsRefusal(result.Reply);
    observer_.RequestDone(result.Step, !result.Reply.empty());
    return ok && !result.LineLost;
}

template <class F> bool TFlashSession::TryUpTo3(F accept, TFlashResult& result) {
    // Stop and line are checked before each attempt, not after the last one.
    for (int attempt = 0; attempt < Tries; ++attempt) {
        if (result.LineLost || Stopping(result))
            return false;
        if (accept())
            return true;
    }
    return false;
}

void TFlashSession::Pause(uint32_t ms, uint32_t stepMs, TFlashStep step) {
    const uint32_t start = clock_.Ticks();
    // Parts are counted from the start, so that late wake-ups do not lose any.
    uint32_t parts = 0;
    // With stepMs 0 no parts are due, as for the entry pause.
    const auto partsDue = [&](uint32_t elapsed) { return stepMs > 0 ? elapsed / stepMs : 0; };
    // Example: 15,000 ms in 150 ms parts is 100 parts; a wake-up that comes 450 ms late lets the
    // inner loop send three PartDone calls at once.
    for (uint32_t elapsed = 0; elapsed < ms; elapsed = TicksBetween(start, clock_.Ticks())) {
        for (; parts < partsDue(elapsed); ++parts)
            observer_.PartDone(step);
        observer_.Waiting();
        if (observer_.StopRequested())
            return;
        clock_.Sleep(1);
    }
    // Brings the count up to ms / stepMs even when the last tick jumped past ms. An early return
    // on a stop skips this.
    for (; parts < partsDue(ms); ++parts)
        observer_.PartDone(step);
}

bool TFlashSession::WriteBlocks(const std::vector<TFlashBlock>& blocks, TFlashResult& result) {
    TFlashSums sums;
    for (size_t i = 0; i < blocks.size(); ++i) {
        result.Block = static_cast<int>(i);
        observer_.StepStarted(fsWrite, result.Block);
        const std::string command = BlockCommand(blocks[i]);
        // The four characters after the command's first letter, which the unit's reply must begin
        // with.
        const std::string number = command.substr(1, 4);
        const bool ok = TryUpTo3(
            [&] {
                const bool sent = Request(rkBlock, command, result);
                observer_.Waiting();
                // rfind at position 0 is a prefix test on the trimmed reply.
                return sent && Trim(result.Reply).rfind(number, 0) == 0;
            },
            result);
        if (!ok)
            return false;
        // A block's check byte is added only once it is confirmed, so a block retried three times
        // counts once.
        sums.Add(BlockCheckByte(blocks[i].Bytes));
        observer_.PartDone(fsWrite);
    }
    // Block goes back to -1 so a failure at the finish is tied to no block.
    result.Block = -1;
    // Step moves on before the finish, so Run maps a failure here to foFinishFailed.
    result.Step = fsFinish;
    observer_.StepStarted(fsFinish, -1);
    return TryUpTo3(
        [&] { return Request(rkLong, sums.FinishCommand(), result) && Confirmed(result.Reply); },
        result);
}

TFlashResult TFlashSession::Run(const std::vector<TFlashBlock>& blocks, bool inBootloader) {
    TFlashResult result;
    // Keeps foStopped, so a stop is never reported as a failed step.
    const auto fail = [&](TFlashOutcome outcome) {
        if (result.Outcome != foStopped)
            result.Outcome = outcome;
        return result;
    };
    observer_.StepStarted(fsEnter, -1);
    if (Stopping(result))
        return result;
    if (!inBootloader) {
        // Request's return value is not used; only a lost line or a stop ends the dialogue here.
        Request(rkShort, "BL", result); // the unit restarts; its reply says nothing
        if (result.LineLost || Stopping(result))
            return fail(foNoBootloader);
        Pause(EnterPauseMs, 0, fsEnter);
    }
    // Sent also for a unit already in its bootloader, so the observer counts the same parts either
    // way.
    observer_.PartDone(fsEnter);

    result.Step = fsCheck;
    observer_.StepStarted(fsCheck, -1);
    // The bootloader's answer counts whether or not the request took its reply as whole (over
    // the modem only a reply with "OK" is).
    if (!TryUpTo3(
            [&] {
                Request(rkShort, "v", result);
                // LineLost is tested directly because Request's return is ignored here.
                return !result.LineLost && IsBootloaderAnswer(result.Reply);
            },
            result))
        return fail(foNoBootloader);

    result.Step = fsErase;
    observer_.StepStarted(fsErase, -1);
    if (!TryUpTo3([&] { return Request(rkLong, "BE", result) && Confirmed(result.Reply); }, result))
        return fail(foEraseFailed);
    observer_.PartDone(fsErase);

    result.Step = fsWrite;
    if (!WriteBlocks(blocks, result))
        return fail(result.Step == fsWrite ? foWriteFailed : foFinishFailed);

    result.Step = fsRestart;
    observer_.StepStarted(fsRestart, -1);
    // A stop during this wait still ends as foDone: Pause returns early and no check follows.
    Pause(RestartWaitMs, RestartStepMs, fsRestart);
    result.Outcome = foDone;
    return result;
}
