// The engineer's stop of a running command: a page's or every page's read or write, or a history
// read, ends after the page in progress (a history read after its block), never inside it, since
// a page half written leaves the unit holding settings nobody chose; it says what it did, and the
// connection then ends. A receiver transfer of the GPS page stops between two frames (the command
// object's request gate raises ERunStopped), and still switches the receiver back and closes the
// pass-through (those requests pass no gate). A connection the window let go of stops the same
// way, silently. Once a stop is due, the request in progress finishes with its tries, so that a
// value whose answer a live line lost is sent again; only a try that brought no byte at all ends
// its request (a unit gone silent would otherwise hold the stop for every try left, and then
// every request left of the page), and in a history read the try in progress ends it. A command the
// lost connection cut short ends where it was cut and says the same, with why it ended. A command
// of another kind (an erase) runs to its end, since a half-done one would leave the unit in a state
// nobody chose.

#include "app/controller/Controller.h"
#include "app/controller/FailureText.h"
#include "app/controller/RunStopped.h"
#include "app/controller/UnitSilent.h"
#include "app/pages/FormIncl.h"
#include "app/queue/OutArray.h"

std::string TController::ValueEndedText(const EValueNotConverted& value, const std::string& page) {
    return "значение поля \"" + value.Field() + "\" на странице «" + page +
           "» не может быть передано устройству (" + value.Detail() +
           "), и соединение с устройством завершается";
}

void TController::StopRun() {
    if (stopAsked_.exchange(true))
        return;
    const TRunKind kind = Running();
    if (kind == TRunKind::AlmanacSave || kind == TRunKind::AlmanacLoad)
        Log(TransferStopAskedText);
    else if (kind != TRunKind::None)
        Log(StopAskedText);
}

void TController::RunStoppable(TRunKind kind, const std::function<void()>& command) {
    // Cleared however the command ends: the window waits for it.
    struct TRunning {
        std::atomic<TRunKind>& running;
        ~TRunning() { running.store(TRunKind::None); }
    } running{running_};
    {
        std::lock_guard<std::mutex> lock(runLock_);
        runFailures_.clear();
    }
    historyRead_ = {};
    running_.store(kind);
    command();
}

void TController::GateRequest() const {
    // A connection the window let go of stops too: nothing it does is wanted any more.
    const TRunKind kind = Running();
    if ((kind == TRunKind::AlmanacSave || kind == TRunKind::AlmanacLoad) && StopDue())
        throw ERunStopped("stopped before the next frame");
}

bool TController::RetryAllowed(bool answered) const {
    // Outside a command (the connect, the idle polls, the hang-up after the stop) every try goes;
    // after a stop the request in progress still finishes with its tries, unless the unit sent
    // nothing back to the last one. A history read ends with the try in progress: a block whose
    // reply came cut would be asked again, a try's limit each time, only to show the same block.
    const TRunKind kind = Running();
    if (kind == TRunKind::None || !StopDue())
        return true;
    return kind != TRunKind::History && answered;
}

std::vector<TController::TRunFailure> TController::TakeRunFailures() {
    std::vector<TRunFailure> failures;
    std::lock_guard<std::mutex> lock(runLock_);
    failures.swap(runFailures_);
    return failures;
}

void TController::PageStoppable(TRunKind kind, const std::function<void()>& command,
                                const std::function<TStopReport(const std::exception*)>& report) {
    RunStoppable(kind, [&] {
        try {
            command();
        } catch (const EUnitSilent&) {
            throw; // the connection's end tells the unit's silence
        } catch (const std::exception& e) {
            TellCut(report(&e), TakeRunFailures(), &e);
            throw;
        }
        // A stop that came while the page was exchanged: the page went whole, and the end says
        // so before the connection ends.
        if (StopDue())
            TellCut(report(nullptr), TakeRunFailures(), nullptr);
    });
}

void TController::HistoryCommand(uint8_t code) {
    PageStoppable(
        TRunKind::History, [&] { RunCommand(code); },
        [](const std::exception*) {
            TStopReport report;
            report.History = true;
            return report;
        });
    TellFailedHistoryRead();
}

void TController::TellCut(const TStopReport& report, const std::vector<TRunFailure>& failures,
                          const std::exception* error) {
    // The run's text says why the connection ends: its end adds no box of its own.
    if (error != nullptr)
        failureShown_.store(true);
    std::string reason = error != nullptr ? FailureText(*error) : std::string();
    const auto* value = dynamic_cast<const EValueNotConverted*>(error);
    std::string text;
    OnUserInterface([&] {
        if (Retired()) // the window may be gone
            return;
        // A value the write could not convert: which one, on which page, and that the connection
        // ends with the write.
        if (value != nullptr && report.Cut != nullptr)
            reason = ValueEndedText(*value, view_.PageTitle ? view_.PageTitle(report.Cut)
                                                            : report.Cut->Caption());
        text = CutText(report, failures, reason);
    });
    if (text.empty())
        return;
    // A unit gone silent: the box adds what to check, which the connection's end logs.
    const bool silent = dynamic_cast<const EUnitSilent*>(error) != nullptr;
    PutConnectionState([&] {
        // The pages show what the run did not read or write before the box tells it: the
        // exchange cut short marked nothing of its own (TControllerPageLink).
        for (TformIncl* page : view_.Pages)
            view_.Queue->PutStep([page] { page->ShowNotReadMarks(); });
        Log(text);
        // A settings page's own read or write ends with no box, as it ends whole: the log
        // tells how far it went. Read all and write all always end in a box, and a history read
        // cut short says so in one (its empty list would read as an empty history).
        if (report.AllPages || report.History)
            view_.Queue->PutMessage(silent ? text + "\n\n" + UnitSilentText : text);
    });
}
