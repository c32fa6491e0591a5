/*
 * Stands in for the controller behind THistoryHost and the page behind THistoryView. The host
 * holds references to a device, port worker and queue owned by the caller, and turns each call
 * into a counter, a log entry or a queued step. Tests set ShellNumber, BuildNumber and Stopping to
 * steer the operations, then read back the counts, reads and the thread that cleared the list.
 */
#pragma once
// Small doubles of the connection and the History page for the history operations: they record
// what the operations asked of them. The page's list is a real list view.

#include "app/history/HistoryHost.h"
#include "app/queue/Appliers.h"
#include "app/queue/OutArray.h"
#include "device/ComPortWorker.h"

#include "platform/rtl/Threads.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ListView.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace histtest {

class TFakeHistoryHost : public THistoryHost {
public:
    // The device, port and queue must outlive the host, which keeps only references.
    TFakeHistoryHost(TDevQuorvan& dev, TComPortWorker& port, TOutArray& queue)
        : dev_(dev), port_(port), queue_(queue) {}

    TDevQuorvan& Dev() override { return dev_; }
    TOutArray& Queue() override { return queue_; }
    void DisableMainControls() override { ++Disabled; }
    void EnableMainControls() override { ++Enabled; }
    int Shell() override { return ShellNumber; }
    int Build() override { return BuildNumber; }
    void Log(const std::string& text) override { LogLines.push_back(text); }
    // As the controller tells it: by the line's traffic.
    bool Answered(const std::function<void()>& step) override {
        // A step that sent nothing counts as answered, as does one that received anything. For
        // example, Sent 5→6 with Received staying at 3 returns false.
        const TLineTraffic before = port_.Traffic();
        step();
        const TLineTraffic after = port_.Traffic();
        return after.Sent == before.Sent || after.Received != before.Received;
    }
    void ShowLabelHint(TControl* label, const std::string& hint) override {
        // The hint is queued rather than set, so it lands only when the queue is drained, after
        // rows queued before it; the label must still exist then.
        queue_.PutStep([label, hint] {
            label->SetHint(hint);
            label->SetShowHint(true);
        });
    }
    // As the controller does it: what was queued before is applied first.
    void OnUserInterface(const std::function<void()>& step) override {
        // Synchronize blocks the calling thread until the main thread has run the lambda, which is
        // why capturing step by reference is sound here.
        TThread::Synchronize(nullptr, [&] {
            ++HandOvers;
            DrainOutArray(queue_);
            step();
        });
    }

    void NoteRead(const THistoryRead& read) override { Reads.push_back(read); }
    bool StopAsked() override { return Stopping; }

    // Returned by Shell and Build until a test changes them.
    int ShellNumber = 503;
    int BuildNumber = 90;
    int Disabled = 0;
    int Enabled = 0;
    int HandOvers = 0;
    std::vector<std::string> LogLines;
    std::vector<THistoryRead> Reads;
    bool Stopping = false;

private:
    TDevQuorvan& dev_;
    TComPortWorker& port_;
    TOutArray& queue_;
};

class TFakeHistoryView : public THistoryView {
public:
    TFakeHistoryView()
        : list_(std::make_unique<TListView>(nullptr)),
          pointerEdit_(std::make_unique<TLabel>(nullptr)),
          mark_(std::make_unique<TLabel>(nullptr)) {}

    TCustomListView* List() override { return list_.get(); }
    TControl* PointerEdit() override { return pointerEdit_.get(); }
    TControl* ReadMark() override { return mark_.get(); }
    THistoryViewState State() override {
        // Each read is counted so a test can check how often the operations consulted the page; a
        // copy of ViewState is returned.
        ++StateReads;
        return ViewState;
    }
    void ClearList() override {
        ++Clears;
        // The thread is recorded so a test can check that clearing ran on the user-interface
        // thread.
        ClearThread = std::this_thread::get_id();
        list_->Clear();
    }

    THistoryViewState ViewState;
    int StateReads = 0;
    int Clears = 0;
    std::thread::id ClearThread;

private:
    std::unique_ptr<TListView> list_;
    std::unique_ptr<TLabel> pointerEdit_;
    std::unique_ptr<TLabel> mark_;
};

} // namespace histtest
