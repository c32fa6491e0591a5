/*
 * Runs the bootloader dialogue on its own thread and hands every step to the view through
 * Synchronize, which blocks this thread until the view has run. The lambdas can therefore capture
 * by reference. Execute takes the line from the host, runs a TFlashSession over the host's boot
 * link, and reports the result. Abort and the destructor both call Terminate, which the observer's
 * StopRequested passes to the session.
 */
#include "app/firmware/UpdateThread.h"

#include "app/firmware/FirmwareHost.h"

namespace {

// The dialogue's steps handed to the view on the user-interface thread.
class TUpdateObserver : public TFlashObserver {
public:
    TUpdateObserver(TThread& thread, TUpdateView& view) : thread_(thread), view_(view) {}

    void StepStarted(TFlashStep step, int block) override {
        Show([&] { view_.StepStarted(step, block); });
    }
    void PartDone(TFlashStep step) override {
        Show([&] { view_.PartDone(step); });
    }
    void RequestDone(TFlashStep step, bool answered) override {
        Show([&] { view_.RequestDone(step, answered); });
    }
    // The session polls this between requests, so a Terminate is seen only at the next request.
    bool StopRequested() override { return thread_.Terminated(); }

private:
    void Show(const TThread::TThreadMethod& method) { TThread::Synchronize(&thread_, method); }

    TThread& thread_;
    TUpdateView& view_;
};

} // namespace

TUpdateThread::TUpdateThread(TUpdateView& view, TUpdateHost& host, std::vector<TFlashBlock> blocks,
                             int totalParts, bool inBootloader, TWorkerClock& clock)
    : view_(view), host_(host), blocks_(std::move(blocks)), totalParts_(totalParts),
      inBootloader_(inBootloader), clock_(clock) {}

TUpdateThread::~TUpdateThread() {
    Terminate();
    WaitFor();
}

// Terminate alone would wait out the request in flight; CancelRequests cuts that request short.
void TUpdateThread::Abort() {
    Terminate();
    host_.CancelRequests();
}

void TUpdateThread::Execute() {
    TFlashResult result;
    try {
        if (!Terminated())
            Synchronize([this] { view_.UpdateStarted(totalParts_); });
        // The line is taken from the host before the boot link is asked for, so no other request
        // shares it with the dialogue.
        host_.TakeLine();
        if (TBootLink* link = host_.BootLink()) {
            TUpdateObserver observer(*this, view_);
            result = TFlashSession(*link, clock_, observer).Run(blocks_, inBootloader_);
        } else {
            result.Outcome = foNoBootloader;
            result.LineLost = true;
        }
    } catch (const Exception& e) {
        // An exception raised after Terminate is told as a stop with the line kept. Any other
        // exception is told as no bootloader and a lost line. The message and the exception itself
        // go to the view.
        result.Outcome = Terminated() ? foStopped : foNoBootloader;
        result.LineLost = !Terminated();
        result.Error = e.Message();
        result.Failure = std::current_exception();
    }
    // Reached however the dialogue ended, so the view always gets UpdateEnded.
    Synchronize([&] { view_.UpdateEnded(result); });
}
