/*
 * Owns everything one connection uses (log writer, port and modem workers, controller, worker
 * thread) and builds and frees it in order. Open builds the log writer and port, plus the modem
 * when chosen, and undoes all of them if any step raises. Start then builds the controller over
 * them and starts the worker thread. The destructor stops the worker, waits for both threads, then
 * frees the rest in reverse order.
 */
#include "app/mainwin/Connection.h"

#include "app/controller/Controller.h"
#include "app/queue/LogMemoWriter.h"
#include "app/worker/MainThread.h"
#include "device/ComPortWorker.h"
#include "device/ModemWorker.h"
#include "platform/rtl/Threads.h"

namespace {

// Runs a controller's disconnect.
class THangUpThread : public TThread {
public:
    explicit THangUpThread(TController& controller) : controller_(controller) {}
    // A started disconnect is waited for, so this object is never freed while it still uses the
    // controller.
    ~THangUpThread() override {
        Terminate();
        if (Started())
            WaitFor();
    }

protected:
    void Execute() override { controller_.Disconnect(); }

private:
    TController& controller_;
};

} // namespace

TConnection::TConnection(TCustomMemo* log, TOutArray& queue, const TConnectChoice& choice,
                         TWorkerClock* clock)
    : memo_(log), queue_(queue), choice_(choice),
      clock_(clock != nullptr ? *clock : TWorkerClock::System()) {}

TConnection::~TConnection() {
    if (thread_) {
        if (controller_)
            controller_->Retire();
        thread_->Stop();
    }
    // Both threads are waited for before any member goes, because they use the controller, workers
    // and log writer.
    WaitFor();
    // Freed in reverse of creation: threads, then controller, then modem over port, then the log
    // both write to.
    hangUp_.reset();
    thread_.reset();
    controller_.reset();
    modem_.reset();
    port_.reset();
    log_.reset();
}

void TConnection::Open() {
    log_ = std::make_unique<TLogMemoWriter>(memo_, queue_);
    try {
        // The program's port runs at 19200 bit/s.
        port_ = std::make_unique<TComPortWorker>(choice_.Port, false, log_.get());
        port_->SetClock(clock_);
        port_->Reopen();
        if (choice_.Modem)
            modem_ = std::make_unique<TModemWorker>(*port_, choice_.Phone, choice_.WaitRegistration,
                                                    log_.get());
    } catch (...) {
        // A half-built set is undone, so a failed Open leaves nothing open.
        modem_.reset();
        port_.reset();
        log_.reset();
        throw;
    }
}

void TConnection::Start(TControllerView view) {
    // Needs a successful Open, since it dereferences port_; modem_ stays null on a cable link.
    controller_ = std::make_unique<TController>(modem_.get(), *port_, choice_, view, clock_);
    thread_ = std::make_unique<TMainThread>(*controller_);
    thread_->Start();
}

void TConnection::Retire() {
    if (controller_)
        controller_->Retire();
    if (thread_)
        thread_->Stop();
}

void TConnection::WaitFor() {
    if (thread_ && thread_->Started())
        thread_->WaitFor();
    if (hangUp_ && hangUp_->Started())
        hangUp_->WaitFor();
}

bool TConnection::Finished() const {
    const auto ended = [](const TThread* t) {
        // A thread never started counts as ended, so Finished is true before Start.
        return t == nullptr || !t->Started() || t->Finished();
    };
    return ended(thread_.get()) && ended(hangUp_.get());
}

void TConnection::HangUp() {
    // Runs at most once, after Start, and only while neither thread runs, so the disconnect never
    // races the worker thread.
    if (!controller_ || hangUp_ || !Finished())
        return;
    hangUp_ = std::make_unique<THangUpThread>(*controller_);
    hangUp_->Start();
}
