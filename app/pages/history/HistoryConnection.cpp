/*
 * Adapts the controller to the THistoryHost interface that the history operations need, and every
 * host method here simply forwards to the controller. HistoryOperationsOf finds the connection's
 * history page among the view's pages. It takes the connection object, and with it the operations,
 * from the controller's page state, so the block shown and the back and forward paging carry over
 * between commands. RegisterHistoryCommands registers a page reader and four command operations.
 * Each of them looks the operations up when it runs and does nothing when the connection has no
 * history page.
 */
#include "app/pages/history/HistoryConnection.h"

#include "app/controller/Controller.h"
#include "app/controller/PageExchange.h"
#include "app/pages/history/FormHistory.h"
#include "app/worker/CommandCodes.h"

THistoryConnection::THistoryConnection(TController& controller, THistoryView& view)
    : controller_(controller), operations_(*this, view) {}

TDevQuorvan& THistoryConnection::Dev() {
    return controller_.Device();
}

TOutArray& THistoryConnection::Queue() {
    return controller_.Queue();
}

void THistoryConnection::DisableMainControls() {
    controller_.SetMainControlsEnabled(false);
}

void THistoryConnection::EnableMainControls() {
    controller_.SetMainControlsEnabled(true);
}

int THistoryConnection::Shell() {
    return controller_.Firmware().Shell;
}

int THistoryConnection::Build() {
    return controller_.Firmware().Build;
}

void THistoryConnection::Log(const std::string& text) {
    controller_.Log(text);
}

bool THistoryConnection::Answered(const std::function<void()>& step) {
    return controller_.Answered(step);
}

void THistoryConnection::ShowLabelHint(TControl* label, const std::string& hint) {
    controller_.ShowLabelHint(label, hint);
}

void THistoryConnection::OnUserInterface(const std::function<void()>& step) {
    controller_.OnUserInterface(step);
}

void THistoryConnection::NoteRead(const THistoryRead& read) {
    controller_.NoteHistoryRead(read);
}

bool THistoryConnection::StopAsked() {
    return controller_.StopAsked();
}

THistoryOperations* HistoryOperationsOf(TController& controller) {
    TformHistory* page = nullptr;
    // The first page whose dynamic type is TformHistory is taken, and later ones are ignored; a
    // connection without such a page gets null.
    for (TformIncl* candidate : controller.View().Pages)
        if (auto* history = dynamic_cast<TformHistory*>(candidate)) {
            page = history;
            break;
        }
    if (page == nullptr)
        return nullptr;
    // PageState is given a factory that builds the connection for the found page; the operations
    // live inside that object, so every command on this connection works on the same operations.
    return &controller
                .PageState<THistoryConnection>(
                    [&] { return new THistoryConnection(controller, *page); })
                .Operations();
}

namespace {

// Runs one history operation of the controller's connection, when it has a history page.
TControllerOperation HistoryCommand(void (THistoryOperations::*operation)()) {
    // The lookup happens on each run, not at registration, so one registration serves whichever
    // connection runs the command.
    return [operation](TController& controller) {
        if (THistoryOperations* operations = HistoryOperationsOf(controller))
            (operations->*operation)();
    };
}

} // namespace

void RegisterHistoryCommands() {
    TPageExchange exchange;
    // The page is never written: its reader alone is registered.
    exchange.Read = [](TController& controller, TformIncl&) {
        // Reading the page goes through the same per-connection operations as the commands, so a
        // read also sets the block that back and forward move from.
        if (THistoryOperations* operations = HistoryOperationsOf(controller))
            operations->ReadHistoryPage();
    };
    RegisterPageExchange("TformHistory", std::move(exchange));
    RegisterCommandOperation(cmdHistoryBack, HistoryCommand(&THistoryOperations::HistoryBack));
    RegisterCommandOperation(cmdHistoryForward,
                             HistoryCommand(&THistoryOperations::HistoryForward));
    RegisterCommandOperation(cmdEraseHistory, HistoryCommand(&THistoryOperations::EraseHistory));
    RegisterCommandOperation(cmdHistoryPointer,
                             HistoryCommand(&THistoryOperations::HistoryPointer));
}
