#pragma once
// Everything that lives for one connection, owned in one place and freed in the right order: the
// log writer, the COM-port worker, the modem worker (GSM link), the controller and the worker
// thread. The thread is always stopped and waited for before the rest goes.
//
// A connection let go of (Retire) runs its hang-up on its worker thread's way out; the main
// window waits for it (WaitFor) before freeing it. A connection whose worker left the line to a
// firmware update (and so did not hang up) hangs up on a thread of its own (HangUp), which the
// window waits for too.

#include "app/connect/DlgConnect.h"
#include "app/controller/ConnectionClock.h"

#include <memory>

class TComPortWorker;
class TController;
class TCustomMemo;
class TLogMemoWriter;
class TMainThread;
class TModemWorker;
class TOutArray;
class TThread;
class TWorkerClock;
struct TControllerView;

class TConnection {
public:
    // Nothing is opened yet. The workers time their waits by `clock` (the machine's when null).
    TConnection(TCustomMemo* log, TOutArray& queue, const TConnectChoice& choice,
                TWorkerClock* clock = nullptr);
    ~TConnection();
    TConnection(const TConnection&) = delete;
    TConnection& operator=(const TConnection&) = delete;

    // Creates the workers and opens the port; raises (EDeviceError) when the port cannot be
    // opened.
    void Open();
    // Creates the controller (with `view`) and starts the worker thread.
    void Start(TControllerView view);
    // Lets go of the connection: nothing it queues from now on may change the windows' state,
    // the current step is cancelled and the worker thread is asked to end (it still hangs up).
    void Retire();
    // Waits for the worker thread and the hang-up, running their hand-overs meanwhile.
    void WaitFor();
    // True when neither the worker thread nor the hang-up runs (they ended, or never started).
    bool Finished() const;
    // After the worker thread has ended without hanging up (the update owned the line): the
    // controller's disconnect (the cable's session end, or the modem's escape, hang-up and reset)
    // on a thread of its own. Call it once the connection was let go of (Retire), so that no
    // cancel reaches the hang-up.
    void HangUp();

    const TConnectChoice& Choice() const { return choice_; }
    TController* Controller() const { return controller_.get(); }
    TMainThread* Thread() const { return thread_.get(); }
    TComPortWorker* Port() const { return port_.get(); }
    TModemWorker* Modem() const { return modem_.get(); }

private:
    TCustomMemo* memo_;
    TOutArray& queue_;
    TConnectChoice choice_;
    // Declared first: the workers time their waits by it until they are gone.
    TConnectionClock clock_;
    std::unique_ptr<TLogMemoWriter> log_;
    std::unique_ptr<TComPortWorker> port_;
    std::unique_ptr<TModemWorker> modem_;
    std::unique_ptr<TController> controller_;
    std::unique_ptr<TMainThread> thread_;
    std::unique_ptr<TThread> hangUp_;
};
