#include "app/gps/GpsOperations.h"

#include "app/gps/GpsHost.h"
#include "app/gps/GpsOutcomeText.h"
#include "app/queue/OutArray.h"
#include "device/GpsAidingFile.h"
#include "platform/forms/Controls.h"
#include "platform/graphics/Color.h"

namespace {

// Disables the main controls and the page's transfer controls for the life of a transfer.
class TTransferControlsOff {
public:
    TTransferControlsOff(TGpsHost& host, std::vector<TControl*> controls)
        : host_(host), controls_(std::move(controls)) {
        Set(false);
    }
    ~TTransferControlsOff() { Set(true); }
    TTransferControlsOff(const TTransferControlsOff&) = delete;
    TTransferControlsOff& operator=(const TTransferControlsOff&) = delete;

private:
    void Set(bool enabled) {
        if (enabled) {
            host_.EnableMainControls();
        } else {
            host_.DisableMainControls();
        }
        for (TControl* control : controls_) {
            host_.Queue().PutControlText(control, enabled ? "true" : "false");
        }
    }

    TGpsHost& host_;
    std::vector<TControl*> controls_;
};

} // namespace

template <typename TTransfer> void TGpsOperations::Run(bool saving, TTransfer transfer) {
    // The box comes after the controls are back, so that the page behind it is not left greyed.
    const std::string told = Transfer(saving, transfer);
    if (!told.empty()) {
        host_.Queue().PutMessage(told);
    }
}

template <typename TTransfer>
std::string TGpsOperations::Transfer(bool saving, TTransfer transfer) {
    TTransferControlsOff off(host_, view_.TransferControls());
    TControl* mark = saving ? view_.SaveMark() : view_.LoadMark();
    // While this transfer runs, its label tells nothing of an earlier one.
    if (mark != nullptr) {
        host_.Queue().PutControlColor(mark, clWindowText);
    }
    TGpsFileNames names;
    host_.OnUserInterface([&] {
        names = view_.FileNames();
        if (mark != nullptr) {
            mark->SetHint("");
            mark->SetShowHint(false);
        }
    });
    const TOutcome outcome = transfer(saving ? names.Save : names.Load);
    if (!outcome.Reason.empty()) {
        host_.Log(outcome.Reason);
    }
    if (mark != nullptr) {
        host_.OnUserInterface([&] {
            mark->SetHint(outcome.Reason);
            mark->SetShowHint(!outcome.Reason.empty());
        });
        host_.Queue().PutControlColor(mark, outcome.Ok ? clBlue : clRed);
    }
    return outcome.Tell ? outcome.Reason : std::string();
}

void TGpsOperations::SaveAlmanac() {
    Run(true, [this](const std::string& file) {
        return TOutcome{TGpsAidingFile::Save(host_.Dev(), file), {}, false};
    });
}

void TGpsOperations::LoadAlmanac() {
    Run(false, [this](const std::string& file) {
        const TGpsLoadResult result = TGpsAidingFile::LoadFile(host_.Dev(), file, host_.NowUtc());
        const std::string reason = GpsLoadOutcomeText(
            result, file, [this](const std::exception& e) { return host_.ErrorWords(e); });
        // Nothing reached the receiver: the engineer must hear of it.
        return TOutcome{result.Ok(), reason, result.Problem || result.PassThroughRefused};
    });
}
