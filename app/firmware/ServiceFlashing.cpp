#include "app/firmware/ServiceFlashing.h"

#include "app/firmware/FirmwareHost.h"
#include "app/firmware/FlashOutcome.h"
#include "app/firmware/FormUpdateInsertion.h"
#include "controls/progress/FrProgressBar.h"
#include "device/WorkerClock.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Threads.h"
#include "platform/stdctrls/Grids.h"

#include <exception>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t kPauseBeforeDisconnectMs = 100;

// The flashing's progress, on the user-interface thread: one part once "BL" went (before the
// unit's pause into its bootloader), one for the erase, one a block, one every 150 ms of the
// restart wait.
class TServiceProgress : public TFlashObserver {
public:
    explicit TServiceProgress(TFrCustomProgressBar* bar) : bar_(bar) {}

    void PartDone(TFlashStep step) override {
        // The entry's part is counted as its request comes back.
        if (step != fsEnter)
            Step();
    }
    void RequestDone(TFlashStep step, bool) override {
        if (step == fsEnter)
            Step();
    }

private:
    void Step() {
        if (bar_ != nullptr)
            bar_->SetPartsComplete(bar_->PartsComplete() + 1);
    }

    TFrCustomProgressBar* bar_;
};

// The bootloader dialogue off the user-interface thread, so that the windows stay alive through
// every wait (a block the unit leaves unanswered is waited for minutes): its progress reaches the
// bar on the user-interface thread, and the dialogue waits for it. No "v" follows a failed step:
// the log says what is known of the unit without asking it.
class TFlashThread : public TThread, private TFlashObserver {
public:
    TFlashThread(TBootLink& link, TWorkerClock& clock, TFlashObserver& shown,
                 const std::vector<TFlashBlock>& blocks)
        : link_(link), clock_(clock), shown_(shown), blocks_(blocks) {}
    ~TFlashThread() override { WaitFor(); }
    const TFlashResult& Result() const { return result_; }

protected:
    void Execute() override { result_ = TFlashSession(link_, clock_, *this).Run(blocks_); }

private:
    void PartDone(TFlashStep step) override {
        Synchronize([&] { shown_.PartDone(step); });
    }
    void RequestDone(TFlashStep step, bool answered) override {
        Synchronize([&] { shown_.RequestDone(step, answered); });
    }

    TBootLink& link_;
    TWorkerClock& clock_;
    TFlashObserver& shown_;
    const std::vector<TFlashBlock>& blocks_;
    TFlashResult result_;
};

// Clears the running flag however the flashing ends.
class TRunningGuard {
public:
    explicit TRunningGuard(bool& running) : running_(running) { running_ = true; }
    ~TRunningGuard() { running_ = false; }

private:
    bool& running_;
};

// A file's image as the bootloader takes it; `gridRows` is the file dialog's row count (one part
// of the progress bar for eight of them, 103 for the steps and the wait). A file names no version.
TFlashImage FileImage(const TFirmwareImage& image, int gridRows, const std::string& name) {
    return TFlashImage{name, PaddedBlocks(image), (gridRows - 1) / 8 + 103, {}};
}

} // namespace

TServiceFlashing::TServiceFlashing(TServiceFlashHost& host, TWorkerClock* clock)
    : host_(host), clock_(clock != nullptr ? *clock : TWorkerClock::System()) {}

std::optional<TFlashImage> TServiceFlashing::PickImage(TComponent* owner) {
    std::unique_ptr<TformUpdateInsertion, void (*)(TformUpdateInsertion*)> dialog(
        TCustomForm::Create<TformUpdateInsertion>(owner),
        [](TformUpdateInsertion* form) { form->Free(); });
    if (dialog->ShowModal() != mrOk || dialog->Path().empty() || !dialog->FileLoaded() ||
        dialog->Image().Empty())
        return std::nullopt;
    return FileImage(dialog->Image(), dialog->Grid()->RowCount(), dialog->Path());
}

bool TServiceFlashing::Run(TComponent* owner) {
    if (running_)
        return false;
    const std::optional<TFlashImage> image = PickImage(owner);
    if (!image || !host_.Connected())
        return false;
    return Flash(*image);
}

bool TServiceFlashing::Flash(const TFirmwareImage& image, int gridRows, const std::string& name) {
    if (image.Empty())
        return false;
    return Flash(FileImage(image, gridRows, name));
}

bool TServiceFlashing::Flash(const TFlashImage& image) {
    TBootLink* link = host_.BootLink();
    if (running_ || !host_.Connected() || link == nullptr || image.Empty())
        return false;
    TRunningGuard guard(running_);
    TFrCustomProgressBar* bar = host_.ProgressBar();
    if (bar != nullptr)
        bar->SetPartsComplete(0);
    if (!host_.PauseWorker())
        return false;
    host_.LockForFlashing(true);
    if (Application != nullptr)
        Application->ProcessMessages();
    if (bar != nullptr)
        bar->SetTotalParts(static_cast<uint32_t>(image.TotalParts));
    image_ = image;
    TServiceProgress progress(bar);
    try {
        TFlashThread thread(*link, clock_, progress, image.Blocks);
        thread.Start();
        while (!thread.Finished()) {
            CheckSynchronize(10);
            if (Application != nullptr)
                Application->ProcessMessages();
        }
        thread.WaitFor();
        if (thread.FatalException())
            std::rethrow_exception(thread.FatalException());
        result_ = thread.Result();
    } catch (...) {
        result_ = TFlashResult();
        result_.Outcome = foStopped;
        Finish(); // the error itself is told where it is caught
        throw;
    }
    Finish();
    return true;
}

void TServiceFlashing::Finish() {
    const bool ok = result_.Ok();
    TFrCustomProgressBar* bar = host_.ProgressBar();
    if (ok && bar != nullptr)
        bar->SetPartsComplete(bar->TotalParts());
    if (!ok) {
        host_.LogLine(FlashFailureLine(result_.Outcome));
        if (result_.MayBeErased())
            host_.LogLine(FlashUnitStateLogged(
                result_, [&host = host_](const std::exception& e) { return host.ErrorWords(e); }));
    }
    host_.KeepImageAtHand(ok ? TFlashImage() : image_);
    host_.UnitLeftInBootloader(result_.Memory());
    host_.LockForFlashing(false);
    clock_.Sleep(kPauseBeforeDisconnectMs);
    host_.Disconnect();
}
