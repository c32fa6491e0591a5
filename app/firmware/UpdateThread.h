#pragma once
// The thread that re-flashes a unit from a built-in image (or any image at hand): it owns the
// line from the worker thread's stop to its own end, runs the bootloader dialogue, and tells every
// step to the update dialog's view, each on the user-interface thread (the thread waits for
// each). The dialog owns the thread and waits for it; nothing frees itself.

#include "app/firmware/FlashSession.h"
#include "platform/rtl/Threads.h"

#include <vector>

class TUpdateHost;
class TWorkerClock;

// What the update thread tells, called on the user-interface thread.
class TUpdateView {
public:
    virtual ~TUpdateView() = default;
    // The thread runs: the dialog's state becomes "failed" until it ends well.
    virtual void UpdateStarted(int totalParts) = 0;
    // As TFlashObserver's.
    virtual void StepStarted(TFlashStep step, int block) = 0;
    virtual void PartDone(TFlashStep step) = 0;
    virtual void RequestDone(TFlashStep step, bool answered) = 0;
    // The dialogue is over: a success, or the failure with all it found out.
    virtual void UpdateEnded(const TFlashResult& result) = 0;
};

class TUpdateThread : public TThread {
public:
    // Created suspended; nothing is owned. A unit known to be in its bootloader already
    // (`inBootloader`) is not told to enter it.
    TUpdateThread(TUpdateView& view, TUpdateHost& host, std::vector<TFlashBlock> blocks,
                  int totalParts, bool inBootloader, TWorkerClock& clock);
    ~TUpdateThread() override;

    // User-interface thread: cuts the request in flight short and asks the thread to end; the
    // remaining requests are skipped and the stop is told.
    void Abort();

    // The progress bar's parts for an image of `lines` 16-byte lines and its end record: one per
    // eight of these, and 104 for the steps and the wait.
    static int TotalParts(int lines) { return (lines + 1) / 8 + 104; }

protected:
    void Execute() override;

private:
    TUpdateView& view_;
    TUpdateHost& host_;
    std::vector<TFlashBlock> blocks_;
    int totalParts_;
    bool inBootloader_;
    TWorkerClock& clock_;
};
