#include "app/gps/GpsOperations.h"

#include "app/gps/GpsHost.h"
#include "app/queue/OutArray.h"
#include "device/GpsAidingFile.h"
#include "platform/forms/Controls.h"
#include "platform/graphics/Color.h"

namespace {

// Disables the main controls and the page's transfer controls and file-name edits for the life
// of a transfer. An edit goes as a component to enable: a value given to it would be its text.
class TTransferControlsOff {
public:
    TTransferControlsOff(TGpsHost& host, std::vector<TControl*> controls,
                         std::vector<TControl*> edits)
        : host_(host), controls_(std::move(controls)), edits_(std::move(edits)) {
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
        // A kind 2 value given to an edit is its text: the file-name fields are greyed by a
        // step of their own.
        for (TControl* edit : edits_) {
            host_.Queue().PutStep([edit, enabled] { edit->SetEnabled(enabled); });
        }
    }

    TGpsHost& host_;
    std::vector<TControl*> controls_;
    std::vector<TControl*> edits_;
};

} // namespace

template <typename TTransfer> void TGpsOperations::Run(bool saving, TTransfer transfer) {
    // The box comes after the controls are back, so that the page behind it is not left greyed.
    const TOutcome outcome = Transfer(saving, transfer);
    if (outcome.Tell) {
        host_.Queue().PutMessage(outcome.Reason);
    }
    if (outcome.Stop) {
        std::rethrow_exception(outcome.Stop);
    }
}

template <typename TTransfer>
TGpsOperations::TOutcome TGpsOperations::Transfer(bool saving, TTransfer transfer) {
    TTransferControlsOff off(host_, view_.TransferControls(), view_.FileNameEdits());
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
    const std::string& file = saving ? names.Save : names.Load;
    host_.Log(GpsTransferStartText(saving, file));
    const TOutcome outcome = transfer(file);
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
    return outcome;
}

template <typename TSteps, typename TStopped, typename TCut>
bool TGpsOperations::Stoppable(TSteps steps, TStopped stopped, TCut cut, TOutcome& outcome) {
    try {
        steps();
        return true;
    } catch (const std::exception& e) {
        if (host_.StoppedBy(e)) {
            outcome = TOutcome{false, stopped(), true, std::current_exception()};
            return false;
        }
        // The connection lost in the middle: what the transfer did, and what became of the file
        // and the pass-through, are told with why it ended.
        const std::string lost = host_.LostConnectionWords(e);
        if (lost.empty()) {
            throw;
        }
        outcome = TOutcome{false, cut(lost), true, std::current_exception()};
        return false;
    }
}

TErrorWords TGpsOperations::Words() {
    return [this](const std::exception& e) { return host_.ErrorWords(e); };
}

void TGpsOperations::SaveAlmanac() {
    Run(true, [this](const std::string& file) {
        TGpsSaveResult result;
        TOutcome outcome;
        if (!Stoppable([&] { TGpsAidingFile::Save(host_.Dev(), file, result); },
                       [&] { return GpsSaveStoppedText(result, file); },
                       [&](const std::string& lost) { return GpsSaveCutText(result, file, lost); },
                       outcome)) {
            return outcome;
        }
        // The label, its hint and the log tell the outcome.
        return TOutcome{result.Ok(), GpsSaveOutcomeText(result, file, Words()), false, {}};
    });
}

void TGpsOperations::LoadAlmanac() {
    Run(false, [this](const std::string& file) {
        TGpsLoadResult result;
        TOutcome outcome;
        if (!Stoppable([&] { TGpsAidingFile::LoadFile(host_.Dev(), file, host_.NowUtc(), result); },
                       [&] { return GpsLoadStoppedText(result, file); },
                       [&](const std::string& lost) { return GpsLoadCutText(result, file, lost); },
                       outcome)) {
            return outcome;
        }
        // The label, its hint and the log tell the outcome.
        return TOutcome{result.Ok(), GpsLoadOutcomeText(result, file, Words()), false, {}};
    });
}
