#include "app/controller/Controller.h"

#include "app/controller/FailureText.h"
#include "app/controller/PageExchange.h"
#include "app/controller/UnitAnswer.h"
#include "app/controller/UnitSilent.h"
#include "app/pages/FormIncl.h"
#include "app/pages/PageValues.h"
#include "app/queue/Appliers.h"
#include "app/queue/OutArray.h"
#include "app/worker/CommandCodes.h"
#include "device/ComPortWorker.h"
#include "device/DevQuorvan.h"
#include "device/FirmwareVersion.h"
#include "device/ModemWorker.h"
#include "device/ReplyCollector.h"
#include "platform/graphics/Graphics.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Threads.h"

TController::TController(TModemWorker* modem, TComPortWorker& port, const TConnectChoice& choice,
                         const TControllerView& view, TConnectionClock& clock)
    : modem_(modem), port_(port), choice_(choice), view_(view), clock_(clock),
      device_(std::make_unique<TDevQuorvan>(modem, &port)) {
    poll_ = std::make_unique<TIdlePoll>(
        clock_,
        [this] {
            return Answered([this] {
                if (const TControllerOperation* supply = FindSupplyPoll())
                    (*supply)(*this);
            });
        },
        [this] { return Answered([this] { KeepAlive(); }); });
    device_->SetRequestGate([this] { GateRequest(); });
    device_->SetRetryGate([this](bool answered) { return RetryAllowed(answered); });
}

TController::~TController() = default;

void TController::Cancel() {
    clock_.Cancel();
    // A hang-up once begun is not cut short: the window lets go of a failed connection while its
    // worker still hangs up, and a call left standing keeps the unit's line busy (the next dial
    // would talk into it).
    std::lock_guard<std::mutex> lock(stateLock_);
    if (modem_ != nullptr && !hangingUp_)
        modem_->Abort();
}

void TController::TakeLineForFlashing() {
    {
        std::lock_guard<std::mutex> lock(stateLock_);
        if (modem_ != nullptr)
            modem_->ClearAbort();
    }
    clock_.ClearCancel();
    clock_.SetArmed(true);
}

bool TController::FoundUnitInBootloader() const {
    return inBootloader_.load();
}

void TController::Retire() {
    {
        std::lock_guard<std::mutex> lock(stateLock_);
        retired_ = true;
    }
    Cancel();
}

bool TController::Retired() const {
    std::lock_guard<std::mutex> lock(stateLock_);
    return retired_;
}

void TController::PutConnectionState(const std::function<void()>& put) {
    std::lock_guard<std::mutex> lock(stateLock_);
    if (!retired_)
        put();
}

std::string TController::FlashType() const {
    std::lock_guard<std::mutex> lock(stateLock_);
    return flashType_;
}

void TController::Log(const std::string& line) {
    view_.Queue->PutMemoLine(view_.Log, line, true, 1);
}

TController::TRequestReply TController::ReplySinceMark() const {
    const TLineTraffic now = port_.Traffic();
    if (now.Received != markTraffic_.Received)
        return TRequestReply::Answered;
    return now.Sent != markTraffic_.Sent ? TRequestReply::Unanswered : TRequestReply::NothingSent;
}

TFailedReply TController::FailedReplyOf(TRequestReply reply) const {
    if (reply != TRequestReply::Answered)
        return TFailedReply::Silent;
    return device_->LastRequestRefused() ? TFailedReply::Refused : TFailedReply::Damaged;
}

void TController::MarkLabel(TformIncl* page, TControl* label, bool ok, const std::string& field) {
    const TRequestReply reply = ReplySinceMark();
    markTraffic_ = port_.Traffic();
    bool inRun = false;
    {
        std::lock_guard<std::mutex> lock(runLock_);
        inRun = inRun_;
        const TRunKind run = Running();
        // A write that went out and was not refused may have been taken: sent, not confirmed.
        const bool unconfirmed = reply != TRequestReply::NothingSent &&
                                 FailedReplyOf(reply) != TFailedReply::Refused &&
                                 (run == TRunKind::WritePage || run == TRunKind::WriteAll);
        if (run != TRunKind::None && !ok && (label != nullptr || !field.empty()))
            runFailures_.push_back({page, label, field, unconfirmed});
        // Every value the unit answered, with a label of its own or not.
        if (ok && (label != nullptr || !field.empty()))
            pageDone_.push_back({label, field});
    }
    if (inRun)
        CountRunSilence(reply);
    // An ended connection's outcomes are not the pages' any more.
    if (label == nullptr)
        return;
    PutConnectionState([&] {
        if (page == nullptr) {
            view_.Queue->PutControlColor(label, ok ? clBlue : clRed);
            return;
        }
        // The page decides: a label several settings share shows all of them.
        view_.Queue->PutStep([page, label, ok] { page->ShowOutcome(*label, ok); });
    });
}

void TController::ShowHeldLabel(TformIncl* page, TControl* label) {
    PutConnectionState(
        [&] { view_.Queue->PutStep([page, label] { page->ShowOutcome(*label, true); }); });
}

void TController::ShowLabelHint(TControl* label, const std::string& hint) {
    PutConnectionState([&] {
        view_.Queue->PutStep([label, hint] {
            label->SetHint(hint);
            label->SetShowHint(true);
        });
    });
}

void TController::CountRunSilence(TRequestReply reply) {
    if (reply == TRequestReply::Answered)
        runUnanswered_ = 0;
    else if (reply == TRequestReply::Unanswered)
        ++runUnanswered_; // a value refused by its page sends nothing and counts for nothing
    if (runUnanswered_ >= TIdlePoll::SilentPolls)
        throw EUnitSilent(TSilence::RunValues);
}

bool TController::Answered(const std::function<void()>& step) {
    const TLineTraffic before = port_.Traffic();
    step();
    const TLineTraffic after = port_.Traffic();
    return after.Sent == before.Sent || after.Received != before.Received;
}

void TController::OnUserInterface(const std::function<void()>& step) {
    TThread::Synchronize(TThread::CurrentThread(), step);
}

void TController::SetMainControlsEnabled(bool enabled) {
    // Once a stop was asked the connection ends: the window's disconnected state gives the
    // controls back.
    if (enabled && StopAsked())
        return;
    PutConnectionState([&] {
        if (enabled)
            EnableMainControls(*view_.Queue, view_.MainControls);
        else
            DisableMainControls(*view_.Queue, view_.MainControls, StoppableByDisconnect());
    });
}

bool TController::StoppableByDisconnect() const {
    // "Отключиться" pressed during a read all or a write all stops it before the next page; any
    // other command greys it out with the other main controls (closing the window still stops
    // it, TformMain::StopCommandBeforeClose).
    const TRunKind kind = Running();
    return kind == TRunKind::ReadAll || kind == TRunKind::WriteAll;
}

void TController::Splash(const std::string& text) {
    PutConnectionState([&] { view_.Queue->PutControlText(view_.SplashText, text); });
}

void TController::CloseSplash() {
    PutConnectionState([&] { view_.Queue->PutControlText(view_.SplashDone, "Click"); });
}

void TController::RequestEnd() {
    PutConnectionState([&] { view_.Queue->PutControlText(view_.EndRequest, "CLICK"); });
}

// ---- the connect sequence -----------------------------------------------------------------------

bool TController::Connect() {
    bool ok = false;
    clock_.SetArmed(true);
    try {
        ok = RunConnectSteps();
    } catch (const EConnectCancelled&) {
        ok = false; // the operator's choice: nothing to report
        inBootloader_.store(false);
    } catch (const std::exception& e) {
        ok = false;
        Log(" " + std::string(e.what()));
        Splash("");
    }
    clock_.SetArmed(false);
    // The outcome is known before the progress window closes, so that the main window never
    // takes a connection for made that was not.
    outcome_.store(ok ? TOutcome::Succeeded : TOutcome::Failed);
    CloseSplash();
    return ok;
}

bool TController::RunConnectSteps() {
    if (modem_ != nullptr) {
        if (!ConnectModem())
            return false;
    } else if (!ConnectCable()) {
        return false;
    }
    Splash("Проверяем версию");
    clock_.Sleep(VersionPauseMs);
    std::string text;
    const uint64_t received = port_.Traffic().Received;
    const bool ok = ReadVersion(text);
    CheckCancel();
    return CheckFirmware(text, ok, port_.Traffic().Received != received);
}

bool TController::ConnectModem() {
    modem_->PulseRts();
    CheckCancel();
    Splash("");
    modem_->ResetModem();
    CheckCancel();
    Splash("");
    modem_->CheckModem();
    CheckCancel();
    if (modem_->GetWaitRegistration()) {
        Splash("");
        while (!modem_->CheckRegistration()) {
            CheckCancel();
            clock_.Sleep(50);
        }
    }
    CheckCancel();
    modem_->SetBearer();
    CheckCancel();
    Splash(" " + modem_->GetPhoneNumber());
    dialStarted_ = true;
    const bool ok = modem_->Dial();
    CheckCancel();
    return ok;
}

bool TController::FoundInBootloader(const std::string& reply, bool ask) {
    std::string answer = reply;
    // A unit left in its bootloader answers nothing but the bootloader's requests: asked for its
    // version in the bootloader's way, it says what it is.
    if (!IsBootloaderAnswer(answer) && (!ask || !device_->SendCommand("v", answer, true)))
        return false;
    CheckCancel();
    if (!IsBootloaderAnswer(answer))
        return false;
    Log(UnitInBootloaderText);
    inBootloader_.store(true);
    return true;
}

bool TController::ConnectCable() {
    // A unit that has just been powered sends modem commands of its own before it is ready.
    std::string reply;
    const bool sawAt = port_.WaitForText(reply, UnitAtWaitMs, "AT");
    CheckCancel();
    if (sawAt || choice_.WaitReady) {
        Splash("Ожидание готовности устройства...");
        port_.WaitForText(reply, UnitReadyWaitMs, "AT+C");
        CheckCancel();
    }
    const uint64_t received = port_.Traffic().Received;
    if (!OpenSession()) {
        CheckCancel();
        Splash("Ошибка подключения");
        if (!FoundInBootloader("", true)) {
            // Nothing at all came back: the unit is off, or the cable or the port is not the one.
            const bool silent = port_.Traffic().Received == received;
            Log(silent ? UnitSilentAtConnectText : SessionRefusedText);
        }
        clock_.Sleep(100);
        return false;
    }
    CheckCancel();
    return true;
}

bool TController::CheckFirmware(const std::string& text, bool ok, bool answered) {
    // An empty or garbled answer to the version request raises the conversion error: a failed
    // attempt, with shell and build 0, told as such.
    bool parsed = true;
    try {
        ReadUnitFirmware(text, unit_);
    } catch (const EConvertError&) {
        parsed = false;
    }
    if (!parsed) {
        if (FoundInBootloader(text, false))
            return false;
        Log(answered ? VersionUnreadableText : UnitSilentAtVersionText);
        Splash("");
        return false;
    }
    Splash("Проверка оболочки");
    if (unit_.Shell != SupportedShell) {
        Log("Несовместимая оболочка");
        clock_.Sleep(100);
        return false;
    }
    if (!ok) {
        Log(VersionUnsupportedText + (" " + text));
        Splash("");
        return false;
    }
    if (!ReadFlashType())
        return false;
    return ReadFirstValues();
}

bool TController::ReadFirstValues() {
    // The request whose outcome decides, named as the engineer knows it.
    std::string request = "режима работы (dontsleep)";
    bool ok = ReadSleepMode();
    CheckCancel();
    if (ok) {
        request = "состояния приёмника GPS (PGPS)";
        ok = KeepAlive();
    }
    CheckCancel();
    if (ok && NewerThan(GateAntiTheft)) {
        request = "режима охраны (wakefr)";
        ok = ReadAntiTheft();
    }
    CheckCancel();
    if (!ok)
        NoteFirstReadFailure(request);
    return ok;
}

void TController::NoteFirstReadFailure(const std::string& request) {
    // A refusal is the unit's own answer: told as such, and apart from a unit that is silent.
    const std::string answer = device_->LastReply();
    const bool refused = TReplyCollector::IsRefusal(answer);
    const std::string head = refused ? "Устройство отклонило запрос "
                             : Trim(answer).empty() ? "Устройство не ответило на запрос "
                                                    : "Устройство ответило непонятно на запрос ";
    Log(head + request + " при подключении" +
        (Trim(answer).empty() ? std::string() : ": ответ " + QuotedAnswer(answer)));
}

bool TController::ReadFlashType() {
    std::string flash = DefaultFlashType;
    std::string value;
    if (unit_.Build >= FlashTypeBuild && device_->GetPanelType(value)) {
        try {
            flash = FlashTypeOf(value);
        } catch (const EConvertError&) {
            // A value that is no number ends the attempt; the image an update would take
            // depends on the flash type: no guess.
            Log(FlashTypeUnreadableText);
            Splash("");
            return false;
        }
    }
    CheckCancel();
    {
        std::lock_guard<std::mutex> lock(stateLock_);
        flashType_ = flash;
    }
    PutConnectionState([&] { view_.Queue->PutStatus(flash, view_.FlashPanel); });
    return true;
}

bool TController::ReadVersion(std::string& text) {
    text.clear();
    // Kept as the unit's version only when it was read and is a current one.
    if (!device_->GetVersionText(text) || !IsModernVersion(text))
        return false;
    unit_.VersionText = text;
    PutConnectionState([&] { view_.Queue->PutStatus(text, view_.VersionPanel); });
    return true;
}

bool TController::OpenSession() {
    return device_->CableConnect();
}

bool TController::CloseSession() {
    return device_->CableDisconnect();
}

bool TController::KeepAlive() {
    std::string value;
    return device_->GetPGps(value);
}

namespace {

TControl* PagePart(const TControllerView& view, const char* pageClass, const char* name) {
    for (TformIncl* page : view.Pages)
        if (page->ClassType()->ClassNameIs(pageClass))
            return dynamic_cast<TControl*>(page->FindComponent(name));
    return nullptr;
}

} // namespace

bool TController::ReadSleepMode() {
    std::string code;
    if (!device_->GetDontSleep(code))
        return false;
    const char* pressed = code.find("00") != std::string::npos   ? "btnDontsleep00"
                          : code.find("0F") != std::string::npos ? "btnDontsleep0F"
                                                                 : "btnDontsleepFF";
    if (TControl* button = PagePart(view_, "TformCommon", pressed))
        view_.Queue->PutControlText(button, "true");
    clock_.Sleep(100);
    // The mode state is worked out from the pressed button: what is queued is applied first, on
    // the same thread, so the step never sees the button before the press reaches it.
    if (const TPageStep* step = FindModeStateStep())
        for (TformIncl* page : view_.Pages)
            if (page->ClassType()->ClassNameIs("TformCommon"))
                OnUserInterface([&] {
                    DrainOutArray(*view_.Queue);
                    (*step)(*page);
                });
    return true;
}

bool TController::ReadAntiTheft() {
    std::string value;
    if (!device_->GetWakeFr(value))
        return false;
    TControl* button = PagePart(view_, "TformCommon", "btnWakeFr");
    if (button == nullptr)
        return true;
    view_.Queue->PutControlText(button, value.find("00") != std::string::npos ? "true" : "false");
    // The switch shown is the unit's: the common page holds it as the unit gave it.
    if (auto* page = dynamic_cast<TformIncl*>(button->Owner()))
        view_.Queue->PutStep([page, value] { page->TakeUnitValue("wakefr", value); });
    return true;
}

// ---- disconnect ---------------------------------------------------------------------------------

void TController::Disconnect() {
    // Asked on the user-interface thread, where Retire runs too: once the window has let go of
    // the connection no dialog owns its line any more, and the window may be gone.
    bool updateOwnsLine = false;
    if (view_.UpdateShowing)
        OnUserInterface([&] { updateOwnsLine = !Retired() && view_.UpdateShowing(); });
    if (updateOwnsLine)
        return;
    clock_.SetArmed(false);
    try {
        if (portFailed_.load()) {
            // The port is gone: there is no line left to hang up.
        } else if (modem_ != nullptr) {
            {
                std::lock_guard<std::mutex> lock(stateLock_);
                hangingUp_ = true;
                modem_->ClearAbort();
            }
            HangUpModem();
        } else {
            CloseSession();
        }
    } catch (const std::exception& e) {
        Log("Ошибка при отключении: " + std::string(e.what()));
    }
    RequestEnd();
}

namespace {

// Runs one step of the hang-up. The modem's word that the call has ended ("NO CARRIER", as a dial
// the operator cancelled ends, or "DISCONNECT") is what the hang-up wants, not a failure: true.
bool CallEndedDuring(const std::function<void()>& step) {
    try {
        step();
    } catch (const TModemException& e) {
        if (e.Failure() != TModemFailure::NoCarrier && e.Failure() != TModemFailure::Disconnect)
            throw;
        return true;
    }
    return false;
}

} // namespace

void TController::HangUpModem() {
    bool callEnded = CallEndedDuring([this] { modem_->EscapeToCommand(); });
    bool hungUp = false;
    std::string reply;
    callEnded = CallEndedDuring([&] { hungUp = modem_->HangUp(reply); }) || callEnded;
    // A call that was dialled and that the modem did not confirm ending may still stand (and
    // cost money), and keeps the unit's line busy for the next dial.
    if (dialStarted_ && !hungUp && !callEnded) {
        const std::string answer = Trim(reply).empty() ? std::string("модем не ответил")
                                                       : "модем ответил «" + Trim(reply) + "»";
        Log(HangUpUnconfirmedText + (" (" + answer + ")"));
    }
    CallEndedDuring([this] { modem_->ResetModem(); });
    modem_->ClearRts();
}

std::string TController::SilenceLogText(TSilence where) {
    const std::string count = std::to_string(TIdlePoll::SilentPolls);
    switch (where) {
    case TSilence::IdlePolls:
        return "Опросов устройства без ответа подряд: " + count;
    case TSilence::Run:
        return "Устройство не ответило ни на один запрос чтения или записи";
    case TSilence::RunValues:
        return "Значений без ответа устройства подряд при чтении или записи: " + count;
    }
    return {};
}

void TController::EndedBy(const std::exception& error) {
    if (const auto* value = dynamic_cast<const EValueNotConverted*>(&error)) {
        // A value that is no number, met outside a page's exchange (the zone of the anti-theft
        // switch): the log names it.
        if (!valueTold_.load())
            PutConnectionState([&] { Log(value->Message()); });
        return;
    }
    if (!ConnectionLostBy(error))
        return;
    if (PortFailedBy(error))
        portFailed_.store(true);
    const std::string text = ConnectionLostText(error);
    PutConnectionState([&] {
        if (const auto* silent = dynamic_cast<const EUnitSilent*>(&error))
            Log(SilenceLogText(silent->Where()));
        Log(text);
        if (!failureShown_.load())
            view_.Queue->PutMessage(text);
    });
}

std::string TController::LostConnectionWords(const std::exception& error) {
    if (!ConnectionLostBy(error) || dynamic_cast<const EUnitSilent*>(&error) != nullptr)
        return {};
    failureShown_.store(true);
    return FailureText(error);
}

// ---- hand-overs after the connect ---------------------------------------------------------------

void TController::ClearUpdateState() {
    if (view_.ClearUpdateState && !Retired())
        view_.ClearUpdateState();
}

void TController::OfferUpdate() {
    if (view_.OfferUpdate && !Retired())
        view_.OfferUpdate(unit_);
}

// ---- the idle poll and the commands of later pages ----------------------------------------------

void TController::IdlePoll() {
    // A flashing keeps the whole pass of the worker off the line (its line pause), so the poll
    // never runs under one.
    // A reply to anything else since the last pass (a command) starts the count again.
    if (port_.Traffic().Received != polledReceived_)
        poll_->Answered();
    poll_->Run(false);
    polledReceived_ = port_.Traffic().Received;
    if (poll_->UnitSilent())
        throw EUnitSilent(TSilence::IdlePolls);
}

void TController::RunCommand(uint8_t code) {
    if (const TControllerOperation* operation = FindCommandOperation(code))
        (*operation)(*this);
}

void TController::EraseHistory() {
    RunCommand(cmdEraseHistory);
}
void TController::HistoryPointer() {
    RunCommand(cmdHistoryPointer);
}
void TController::ResetEventFlags() {
    RunCommand(cmdResetFlags);
}
void TController::SaveAlmanac() {
    RunStoppable(TRunKind::AlmanacSave, [&] { RunCommand(cmdSaveAlmanac); });
}
void TController::LoadAlmanac() {
    RunStoppable(TRunKind::AlmanacLoad, [&] { RunCommand(cmdLoadAlmanac); });
}
void TController::HistoryForward() {
    HistoryCommand(cmdHistoryForward);
}
void TController::HistoryBack() {
    HistoryCommand(cmdHistoryBack);
}
void TController::ApplySleepMode() {
    RunCommand(cmdSetSleepMode);
}
void TController::ApplyAntiTheft() {
    RunCommand(cmdSetAntiTheft);
}
