#include "app/firmware/ServiceFlashing.h"

#include "app/firmware/FirmwareHost.h"
#include "app/firmware/FlashGiveUp.h"
#include "app/firmware/FlashOutcome.h"
#include "app/firmware/FlashTimeEstimate.h"
#include "app/firmware/FormUpdateInsertion.h"
#include "controls/progress/FrProgressBar.h"
#include "device/WorkerClock.h"
#include "device/util/Helpers.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Timer.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Threads.h"
#include "platform/stdctrls/Grids.h"

#include <exception>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t kPauseBeforeDisconnectMs = 100;

// The flashing as it goes, on the user-interface thread: the bar, the step with its times in
// the status bar (set only when the text changes, at most once a second), the steps in the log.
class TServiceObserver : public TFlashObserver {
public:
    TServiceObserver(TServiceFlashHost& host, TWorkerClock& clock, size_t blocks, TFlashStep& step)
        : host_(host), bar_(host.ProgressBar()), clock_(clock), estimate_(blocks),
          start_(clock.Ticks()), stepNow_(step) {}

    void StepStarted(TFlashStep step, int block) override {
        stepNow_ = step;
        estimate_.StepStarted(step, block, clock_.Ticks());
        if (const char* text = FlashStepAnnounced(step, block)) {
            step_ = text;
            host_.LogLine(text);
        }
        // From the erase on the unit no longer holds the firmware it had.
        const std::string version = FlashUnitVersionWhile(step, TFlashMemory::Untouched);
        if (!version.empty() && version != version_) {
            version_ = version;
            host_.ShowUnitVersion(version);
        }
        // From the end of the flashing ("EE") on there is nothing left to give up.
        if (step == fsFinish)
            host_.LockGiveUp();
        Refresh();
    }
    void PartDone(TFlashStep step) override {
        if (bar_ != nullptr)
            bar_->SetPartsComplete(bar_->PartsComplete() + 1);
        if (step == fsWrite)
            estimate_.BlockDone(clock_.Ticks());
        Refresh();
    }
    void RequestDone(TFlashStep, bool answered) override {
        if (answered)
            estimate_.ReplyCame(clock_.Ticks());
        Refresh();
    }
    // The times as they are now.
    void Refresh() {
        if (stopping_)
            return;
        const uint32_t now = clock_.Ticks();
        const bool unanswered = estimate_.Unanswered(now);
        // The status bar has no room for the way out: the log tells it once per silence.
        if (unanswered && !unanswered_)
            host_.LogLine(TServiceFlashing::GiveUpHint);
        unanswered_ = unanswered;
        const std::string text = TServiceFlashing::StateText(step_, TicksBetween(start_, now),
                                                             estimate_.MsLeft(now), unanswered);
        if (text != shown_) {
            shown_ = text;
            host_.ShowFlashState(text);
        }
    }
    // The flashing is being given up: the state says so until it has ended.
    void Stopping() {
        stopping_ = true;
        host_.ShowFlashState(TServiceFlashing::StoppingText);
    }

private:
    TServiceFlashHost& host_;
    TFrCustomProgressBar* bar_;
    TWorkerClock& clock_;
    TFlashTimeEstimate estimate_;
    uint32_t start_;
    std::string step_;
    std::string shown_;
    std::string version_;
    TFlashStep& stepNow_;
    bool stopping_ = false;
    bool unanswered_ = false;
};

// The bootloader dialogue off the user-interface thread, so that the windows stay alive and the
// times go on through every wait (a block the unit leaves unanswered is waited for minutes):
// what the dialogue tells reaches the observer on the user-interface thread, and the dialogue
// waits for it.
class TFlashThread : public TThread, private TFlashObserver {
public:
    TFlashThread(TBootLink& link, TWorkerClock& clock, TFlashObserver& shown,
                 const std::vector<TFlashBlock>& blocks)
        : link_(link), clock_(clock), shown_(shown), blocks_(blocks) {}
    ~TFlashThread() override { WaitFor(); }
    const TFlashResult& Result() const { return result_; }
    // Any thread: the dialogue sends nothing more (a request in flight is cut short by the
    // host's cancel).
    void Stop() { Terminate(); }

protected:
    void Execute() override { result_ = TFlashSession(link_, clock_, *this).Run(blocks_); }

private:
    void StepStarted(TFlashStep step, int block) override {
        Synchronize([&] { shown_.StepStarted(step, block); });
    }
    void PartDone(TFlashStep step) override {
        Synchronize([&] { shown_.PartDone(step); });
    }
    void RequestDone(TFlashStep step, bool answered) override {
        Synchronize([&] { shown_.RequestDone(step, answered); });
    }
    bool StopRequested() override { return Terminated(); }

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

std::string Seconds(uint32_t seconds) {
    return Trim(SecondsToDurationText(seconds));
}

// A file's image as the bootloader takes it; `gridRows` is the file dialog's row count (one part
// of the progress bar for eight of them, 103 for the steps and the wait). A file names no version.
TFlashImage FileImage(const TFirmwareImage& image, int gridRows, const std::string& name) {
    return TFlashImage{name, PaddedBlocks(image), (gridRows - 1) / 8 + 103, {}};
}

} // namespace

TServiceFlashing::TServiceFlashing(TServiceFlashHost& host, TWorkerClock* clock)
    : host_(host), clock_(clock != nullptr ? *clock : TWorkerClock::System()) {}

TFlashErrorWords TServiceFlashing::Words() const {
    return [&host = host_](const std::exception& e) { return host.ErrorWords(e); };
}

std::string TServiceFlashing::OutcomeMessage(const TFlashResult& result,
                                             const TFlashErrorWords& words) {
    if (result.Ok())
        return std::string(SuccessText) +
               "\n\nУстройство перезапущено с новой прошивкой, программа отключилась от него. "
               "Чтобы продолжить работу с устройством, подключитесь к нему снова.";
    return FlashFailureLine(result.Outcome) + "\n\n" + FlashUnitState(result, words) + "\n\n" +
           FlashAdvice(result, TFlashAdvicePlace::AfterDisconnect);
}

std::string TServiceFlashing::StateText(const std::string& step, uint32_t elapsedMs,
                                        std::optional<uint32_t> leftMs, bool unanswered) {
    std::string text = step + " Прошло: " + Seconds(elapsedMs / 1000) + ".";
    if (unanswered)
        return text + " Ожидание ответа устройства...";
    if (leftMs)
        text +=
            " Осталось: " + Seconds(static_cast<uint32_t>((uint64_t{*leftMs} + 999) / 1000)) + ".";
    return text;
}

bool TServiceFlashing::GiveUp() {
    // Asked about the flashing as it is: nothing is left to give up once its dialogue has ended
    // (its end is told once the question has gone) or the unit is sent the end of the flashing
    // ("EE"), which it may be writing into its memory before it restarts.
    const auto question = [this]() -> std::optional<std::string> {
        if (!stop_ || dialogue_ == nullptr || dialogue_->Finished() || step_ >= fsFinish)
            return std::nullopt;
        return FlashGiveUpQuestion(step_, TFlashMemory::Untouched);
    };
    if (!AskToGiveUpFlashing(question) || !stop_())
        return false;
    host_.LogLine(StoppingText);
    return true;
}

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
    if (!image)
        return false;
    if (!host_.Connected()) {
        host_.LogLine(NotConnectedText);
        MessageDlg(NotConnectedText, mtWarning, {mbOK});
        return false;
    }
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
    if (!host_.PauseWorker())
        return false;
    if (TFrCustomProgressBar* bar = host_.ProgressBar()) {
        barColor_ = bar->BarColor();
        bar->SetPartsComplete(0);
        bar->SetTotalParts(static_cast<uint32_t>(image.TotalParts));
    }
    host_.ShowFlashing(true);
    host_.LockForFlashing(true);
    if (Application != nullptr)
        Application->ProcessMessages();
    image_ = image;
    step_ = fsEnter;
    TServiceObserver observer(host_, clock_, image.Blocks.size(), step_);
    try {
        host_.TakeLine();
        TFlashThread thread(*link, clock_, observer, image.Blocks);
        thread.Start();
        struct TForget {
            TServiceFlashing& self;
            ~TForget() {
                self.stop_ = nullptr;
                self.dialogue_ = nullptr;
            }
        } forget{*this};
        dialogue_ = &thread;
        stop_ = [&] {
            if (thread.Finished())
                return false;
            thread.Stop();
            host_.CancelRequests();
            observer.Stopping();
            return true;
        };
        TTimer times(nullptr);
        times.SetInterval(TFlashTimeEstimate::TimesIntervalMs);
        times.SetOnTimer([&observer](TObject*) { observer.Refresh(); });
        times.SetEnabled(true);
        while (!thread.Finished()) {
            CheckSynchronize(10);
            observer.Refresh();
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
        Finish(false); // the error itself is told where it is caught
        throw;
    }
    Finish(true);
    return true;
}

void TServiceFlashing::Finish(bool tell) {
    TFrCustomProgressBar* bar = host_.ProgressBar();
    const bool ok = result_.Ok();
    if (bar != nullptr) {
        // Full on a success; where the flashing stopped, in red, on a failure.
        if (ok)
            bar->SetPartsComplete(bar->TotalParts());
        else
            bar->SetBarColor(clRed);
    }
    const std::string outcome = ok ? SuccessText : FlashFailureLine(result_.Outcome);
    host_.LogLine(outcome);
    if (!ok) {
        host_.LogLine(FlashUnitStateLogged(result_, Words()));
        host_.LogLine(FlashAdvice(result_, TFlashAdvicePlace::AfterDisconnect));
    }
    host_.KeepImageAtHand(ok ? TFlashImage() : image_);
    host_.UnitLeftInBootloader(result_.Memory());
    // The outcome shows at once, and the bar stays where the flashing ended, while the link is
    // ended (seconds, when the unit stays in its bootloader) and the engineer reads the box.
    host_.ShowFlashState(outcome);
    if (Application != nullptr)
        Application->ProcessMessages();
    host_.LockForFlashing(false);
    clock_.Sleep(kPauseBeforeDisconnectMs);
    host_.Disconnect();
    if (tell)
        MessageDlg(OutcomeMessage(result_, Words()), ok ? mtInformation : mtError, {mbOK});
    // The bar goes with the box, and has its own colour again for the next flashing.
    if (bar != nullptr)
        bar->SetBarColor(barColor_);
    host_.ShowFlashing(false);
}
