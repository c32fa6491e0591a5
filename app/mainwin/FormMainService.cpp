// The main window's part in the service flashing from a HEX file: the "N4" menu item, and what the
// flashing (on the user-interface thread) needs of the window and the connection.

#include "app/controller/Controller.h"
#include "app/firmware/ServiceFlashing.h"
#include "app/mainwin/Connection.h"
#include "app/mainwin/FormMain.h"
#include "app/pages/FormIncl.h"
#include "app/queue/Appliers.h"
#include "app/queue/OutArray.h"
#include "app/worker/MainControls.h"
#include "app/worker/MainThread.h"
#include "controls/memo/FrMemo.h"
#include "controls/progress/FrProgressBar.h"

void TformMain::N4Click(TObject*) {
    if (service_ == nullptr)
        service_ = std::make_unique<TServiceFlashing>(*this, workerClock_);
    if (!service_->Running())
        service_->Run(this);
}

bool TformMain::PauseWorker() {
    TMainThread* thread = connection_ != nullptr ? connection_->Thread() : nullptr;
    if (thread == nullptr)
        return false;
    if (thread->LinePause().Pause(WorkerPauseWaitMs))
        return true;
    // A command that runs on is not cut short under the operator: nothing is flashed.
    thread->LinePause().Resume();
    LogStampedLine("Прошивка не начата: устройство занято выполнением команды.");
    return false;
}

void TformMain::LockForFlashing(bool locked) {
    if (locked)
        ::DisableMainControls(*queue_, MainControls());
    else
        ::EnableMainControls(*queue_, MainControls());
    DrainOutArray(*queue_);
    if (currentPage_ != nullptr)
        currentPage_->SetEnabled(!locked);
}

TFrCustomProgressBar* TformMain::ProgressBar() {
    return Part<TFrProgressBar>("FrProgressBar1");
}

void TformMain::LogStampedLine(const std::string& line) {
    queue_->PutMemoLine(Part<TFrMemo>("Memo1"), line, true, 1);
    DrainOutArray(*queue_);
}

void TformMain::LogLine(const std::string& line) {
    // After every line the worker queued before.
    DrainOutArray(*queue_);
    Part<TFrMemo>("Memo1")->Lines()->Add(line);
}

void TformMain::Disconnect() {
    if (TController* controller = LiveController()) {
        // The worker holds off, so the hang-up (or the cable's session end) runs here; its exit
        // then leaves the line alone.
        controller->ClearConnected();
        controller->Disconnect();
    }
    EndConnection();
}
