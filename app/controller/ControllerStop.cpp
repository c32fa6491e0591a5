// The engineer's stop of a running command: a page's or every page's read or write, a history
// read, or a receiver transfer of the GPS page, ends before its next request goes out (the
// command object's request gate raises ERunStopped), says what it did, and the connection then
// ends. A command the lost connection cut short says the same, with why it ended. A receiver
// transfer still switches the receiver back and closes the pass-through (those requests pass no
// gate). A command of another kind (an erase) runs to its end, since a half-done one would leave
// the unit in a state nobody chose.

#include "app/controller/Controller.h"
#include "app/controller/FailureText.h"
#include "app/controller/RunStopped.h"
#include "app/controller/UnitSilent.h"
#include "app/queue/OutArray.h"
#include "device/DevQuorvan.h"

void TController::StopRun() {
    if (stopAsked_.exchange(true))
        return;
    if (Running() != TRunKind::None)
        Log(StopAskedText);
}

void TController::RunStoppable(TRunKind kind, const std::function<void()>& command) {
    // Cleared however the command ends: the window waits for it.
    struct TRunning {
        std::atomic<TRunKind>& running;
        ~TRunning() { running.store(TRunKind::None); }
    } running{running_};
    running_.store(kind);
    command();
}

void TController::GateRequest() const {
    // A connection the window let go of stops too: nothing it does is wanted any more.
    if (Running() != TRunKind::None && (StopAsked() || Cancelled()))
        throw ERunStopped("stopped before the next request");
}

void TController::HistoryCommand(uint8_t code) {
    RunStoppable(TRunKind::History, [&] {
        TStopReport report;
        report.Cut = view_.Adapt.History;
        try {
            RunCommand(code);
        } catch (const ERunStopped&) {
            TellCut(report, {}, nullptr);
            throw;
        } catch (const EUnitSilent&) {
            throw; // the connection's end tells the unit's silence
        } catch (const std::exception& e) {
            TellCut(report, {}, &e);
            throw;
        }
    });
}

void TController::TellCut(const TStopReport& report, const std::vector<TRunFailure>& failures,
                          const std::exception* error) {
    // The run's text says why the connection ends: its end adds no second box.
    if (error != nullptr)
        failureShown_.store(true);
    const std::string reason = error != nullptr ? FailureText(*error) : std::string();
    std::string text;
    OnUserInterface([&] {
        if (!Retired()) // the window may be gone
            text = CutText(report, failures, reason);
    });
    if (text.empty())
        return;
    // A unit gone silent: the box adds what to check, which the connection's end logs.
    const bool silent = dynamic_cast<const EUnitSilent*>(error) != nullptr;
    PutConnectionState([&] {
        Log(text);
        view_.Queue->PutMessage(silent ? text + "\n\n" + UnitSilentText : text);
    });
}
