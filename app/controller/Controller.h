#pragma once
// The controller of one connection: it stands between the pages and the unit's command object,
// runs the connect sequence (modem dial or cable hand-shake, firmware version and shell check,
// flash type, first reads) and the disconnect, reads and writes pages, and answers every command
// code of the worker thread. It runs on the worker thread and reports only through the output
// queue.
//
// Mended: the cancel flag ends every step of the connect sequence within one short slice, the
// cable waits and the pause before the version check included; the outcome of the connect is
// kept for the main window, which turns connected only when it succeeded (the failed connect's
// disconnect click counts only while the button is enabled, so a quick hang-up left the window
// connected after a failed connect: a failure shown as success); a failed numeric
// conversion of a page write ends that page's exchange with a log line saying why (see below).
// Once the main window has let go of the connection (Retire), the controller no longer touches
// the connection-progress window, the status bar, the main controls, the end request, the
// pages' fit to the firmware or the update dialog, so that what an ended connection still queues
// can never change the state of the next one, nor reach a window that the program, ending, has
// freed already. A connection lost on the way (the port failed, the modem's call ended) is told as
// such, not hidden behind a failed hang-up; nor do the labels of an ended connection change colour.
// A version or panel-type answer that holds no number ends the connect attempt with a log line
// saying so, never with a conversion error. A connect that finds the unit answering as its
// bootloader says so (FoundUnitInBootloader) for the main window to offer its flashing. The modem's
// hang-up, once begun, is not aborted by the window letting go of the connection: the call is
// always ended.
//
// A page comes to the front only through the main window's one path (TControllerView::ShowPage:
// its tree node selected), so that the page shown, the selected node and the page the page
// buttons act on are always one page, during a read all or write all and after it. A read all
// or write all records every red mark and ends with a message that names the pages and fields
// that did not go through ("Запись настроек завершена с ошибками: GPRS (Порт)"). A value a page
// cannot convert ends that page's write where the write came to it: it is logged, its label
// marked, counted against its page, and the run's end is told; then the exception leaves the
// command and the worker thread ends the connection. A unit that answers nothing while the port
// stays open (idle polls unanswered TIdlePoll::SilentPolls times in a row, or a run with no reply
// at all) ends the connection as a lost unit does, with a message box saying that the unit does not
// answer.
//
// A page's or every page's read or write and a history read can be stopped (StopRun: the
// engineer's "Отключиться", or closing the window): the command ends after the page in progress
// (a history read after its block), never inside it, and its end says, in the log and a message
// box, that it was stopped, what was done and what was not (the pages exchanged whole, those not
// reached, the values that failed; for a history read the records read and shown); the
// connection then ends. A connection the window let go of stops the same way, silently. A lost
// line or a unit gone silent is no stop: the command ends where it was cut, saying why. The GPS
// page's transfers stop between two of the receiver's frames (the command object's request gate
// raises ERunStopped), the receiver switched back to text and the pass-through closed on the way
// out (the page tells their end).

#include "app/connect/DlgConnect.h"
#include "app/controller/ConnectionClock.h"
#include "app/controller/ControllerView.h"
#include "app/controller/FirmwareGates.h"
#include "app/controller/UnitSilent.h"
#include "app/history/HistoryRead.h"
#include "app/pages/PageValues.h"
#include "app/worker/ControllerCommands.h"
#include "app/worker/IdlePoll.h"
#include "device/ComPortWorker.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

class TComPortWorker;
class TDevQuorvan;
class TModemWorker;
class TformIncl;

class TController : public TControllerCommands {
public:
    enum class TOutcome { Pending, Succeeded, Failed };
    // The commands the engineer may stop: the settings and the history after the page in
    // progress, the receiver's transfers between two frames.
    enum class TRunKind {
        None,
        ReadPage,
        WritePage,
        ReadAll,
        WriteAll,
        History,
        AlmanacSave, // the receiver's data read into a file
        AlmanacLoad, // a file's data written into the receiver
    };

    // A value the unit answered on the page being exchanged: its label, or its name where it has
    // none of its own (a service phone's row, the anti-theft switch) or shares it.
    struct TDoneValue {
        TControl* Label = nullptr;
        std::string Field;
    };

    // `modem` is null for the cable; nothing given is owned. The clock must be the port worker's
    // clock (the controller arms it for the connect sequence).
    TController(TModemWorker* modem, TComPortWorker& port, const TConnectChoice& choice,
                const TControllerView& view, TConnectionClock& clock);
    ~TController() override;

    // TControllerCommands.
    bool Connect() override;
    void Disconnect() override;
    bool Connected() const override { return connected_.load(); }
    bool FoundUnitInBootloader() const override;
    void AdaptToFirmware() override;
    void ClearUpdateState() override;
    void OfferUpdate() override;
    void Cancel() override;
    void StopRun() override;
    // A lost connection (the port failed, or the modem's call ended) is logged as such and told
    // in a message box, unless a read all or write all has told it already; after a port failure
    // the disconnect sends nothing more on the port.
    void EndedBy(const std::exception& error) override;
    // When `error` lost the connection (the port failed, or the modem's call ended), the words
    // of it ("соединение с устройством потеряно (…)"), for a command's end that tells it with
    // what the command did: the connection's end then adds no box of its own. Empty for any other
    // error.
    std::string LostConnectionWords(const std::exception& error);
    void IdlePoll() override;
    void ReadPage() override;
    void WritePage() override;
    void ReadAll() override;
    void WriteAll() override;
    void EraseHistory() override;
    void HistoryPointer() override;
    void ResetEventFlags() override;
    void SaveAlmanac() override;
    void LoadAlmanac() override;
    void HistoryForward() override;
    void HistoryBack() override;
    void ApplySleepMode() override;
    void ApplyAntiTheft() override;

    // User-interface thread: the page the next read page or write page acts on.
    void SetPage(TformIncl* page) { page_.store(page); }
    TformIncl* Page() const { return page_.load(); }
    // User-interface thread: from now on nothing this connection queues may change the windows'
    // connection state (see above). The cancel flag is set too.
    void Retire();
    bool Retired() const;
    TOutcome Outcome() const { return outcome_.load(); }
    bool Cancelled() const { return clock_.Cancelled(); }
    // Any thread: the stoppable command that runs (None when none does, or the command that runs
    // cannot be stopped), and whether a stop was asked.
    TRunKind Running() const { return running_.load(); }
    bool StopAsked() const { return stopAsked_.load(); }
    // Worker thread: what the history read of the running command read and shows.
    void NoteHistoryRead(const THistoryRead& read) { historyRead_ = read; }
    // A flashing's thread, once the worker has ended: the line is the flashing's. The cancel that
    // ended the worker is cleared (the modem's abort flag too) and the clock armed, so that
    // Cancel cuts the flashing's request in flight short. The disconnect disarms it again.
    void TakeLineForFlashing();
    // A path that already gave up the line clears this, so that the worker's exit does not hang
    // up a second time.
    void ClearConnected() { connected_.store(false); }

    // For the pages' readers and writers (worker thread).
    TDevQuorvan& Device() { return *device_; }
    TModemWorker* Modem() const { return modem_; }
    TComPortWorker& Port() { return port_; }
    TOutArray& Queue() { return *view_.Queue; }
    const TControllerView& View() const { return view_; }
    const TUnitFirmware& Firmware() const { return unit_; }
    bool NewerThan(int n) const { return ::NewerThan(unit_, n); }
    std::string FlashType() const;
    // Queues the label's colour (when there is a label): blue when the unit accepted or returned
    // the value, red when the request failed or the page refused the value. During a command the
    // engineer may stop a failure is also kept, with its page and the value's name (`field`, else
    // the page's name for the label's value), for the command's closing message.
    void MarkLabel(TformIncl* page, TControl* label, bool ok, const std::string& field = {});
    // Queues the label's blue for a value the unit holds as the page shows it, with nothing sent
    // for it: no request is counted.
    void ShowHeldLabel(TformIncl* page, TControl* label);
    // Worker thread: what the line carried for the request behind the value about to be marked
    // (since the last value marked, or the page's exchange began).
    enum class TRequestReply { NothingSent, Answered, Unanswered };
    TRequestReply ReplySinceMark() const;
    // How the unit answered the request that just failed, of those sent since the mark: refused
    // it, sent a reply cut short or damaged, or sent nothing.
    TFailedReply FailedReplyOf(TRequestReply reply) const;
    // Queues `hint` as the label's hint, shown (the reason a value was refused).
    void ShowLabelHint(TControl* label, const std::string& hint);
    // Worker thread: runs `step`; true when the unit sent anything back (a refusal too), or
    // nothing was sent.
    bool Answered(const std::function<void()>& step);
    // A time-stamped log line.
    void Log(const std::string& line);
    // Runs `step` on the user-interface thread and waits for it.
    void OnUserInterface(const std::function<void()>& step);
    // Worker thread: the main controls off, or on again, around a page's command; nothing once
    // the connection was retired (see Retire).
    void SetMainControlsEnabled(bool enabled);
    // Whether the running command leaves "Отключиться" to the engineer: a read all or a write all.
    bool StoppableByDisconnect() const;
    // Worker thread: what a page's commands keep for the length of this connection (the history
    // page's shown block), made by `make` on first use and freed before the command object.
    template <class T, class TMake> T& PageState(TMake make) {
        std::lock_guard<std::mutex> lock(pageStateLock_);
        std::shared_ptr<void>& slot = pageState_[std::type_index(typeid(T))];
        if (!slot)
            slot = std::shared_ptr<T>(make());
        return *static_cast<T*>(slot.get());
    }

    // Steps of the connect sequence.
    bool ReadVersion(std::string& text);
    bool OpenSession();
    bool CloseSession();
    bool KeepAlive();
    bool ReadSleepMode();
    bool ReadAntiTheft();

    // Time-outs of the cable's readiness waits.
    static constexpr uint32_t UnitAtWaitMs = 1000;
    static constexpr uint32_t UnitReadyWaitMs = 50000;
    static constexpr uint32_t VersionPauseMs = 2000;

    // The log lines of a connect attempt that ended because the unit's answer to the version
    // request, or to the panel-type request, held no number.
    static constexpr const char* VersionUnreadableText =
        "Не удалось прочитать версию прошивки устройства";
    static constexpr const char* FlashTypeUnreadableText =
        "Не удалось определить тип флеш-памяти устройства";
    // The log line when the engineer stops a command, and the head of a stopped history read's
    // end (what was read follows).
    static constexpr const char* StopAskedText =
        "Остановка: выполнение прекратится после текущей страницы, затем соединение с "
        "устройством будет завершено";
    // The log line when the engineer stops a transfer of the GPS receiver's data.
    static constexpr const char* TransferStopAskedText =
        "Остановка: передача данных приёмника GPS прекратится после текущего кадра; затем "
        "приёмник будет переключён в текстовый режим, устройству будет отправлена команда "
        "закрытия доступа к приёмнику (GPSACCESS_OFF), и соединение с устройством будет "
        "завершено";
    static constexpr const char* HistoryStoppedText = "Чтение истории остановлено";
    // A run's end before the writes that went out on the line and got no answer.
    static constexpr const char* UnconfirmedHead = "Переданы без подтверждения (устройство не "
                                                   "ответило, записаны ли значения, неизвестно): ";
    // The log line of a unit that answers as its bootloader.
    static constexpr const char* UnitInBootloaderText =
        "Устройство в режиме загрузчика: прошивка не была записана до конца";
    // The log lines of a unit that answered nothing at all to "CABLE CONNECT", of one that
    // answered it without accepting it, of one that answered nothing to the version request, and
    // of a version the program does not work with (followed by the version text).
    static constexpr const char* UnitSilentAtConnectText =
        "Устройство не отвечает: на команду подключения CABLE CONNECT нет ответа";
    static constexpr const char* SessionRefusedText =
        "Устройство не подтвердило команду подключения CABLE CONNECT";
    static constexpr const char* UnitSilentAtVersionText =
        "Устройство не отвечает: на запрос версии прошивки нет ответа";
    // The log line of a hang-up the modem did not confirm (followed by what it answered).
    static constexpr const char* HangUpUnconfirmedText =
        "Модем не подтвердил завершение вызова, соединение может оставаться установленным";
    static constexpr const char* VersionUnsupportedText =
        "Версия прошивки устройства не поддерживается программой:";

private:
    // What a run found refused or unanswered: the page, and the value by its label or its name.
    struct TRunFailure {
        TformIncl* Page;
        TControl* Label;   // null: the page's exchange failed as a whole, or the value has none
        std::string Field; // the value's name when the label does not give it
        // A write that went out on the line and got no answer: sent, not confirmed.
        bool Unconfirmed = false;
    };

    bool RunConnectSteps();
    bool ConnectModem();
    bool ConnectCable();
    // `text`: the version text as read; `ok`: the version was read and is current; `answered`:
    // anything came back to its request.
    bool CheckFirmware(const std::string& text, bool ok, bool answered);
    // The reads that end the connect sequence (mode, keep-alive, anti-theft).
    bool ReadFirstValues();
    // One of them failed: logged and noted as refused, unanswered or not understood, with the
    // unit's answer.
    void NoteFirstReadFailure(const std::string& request);
    // After the unit refused the session or gave no version: true, with the failure noted and
    // logged, when `reply` is the bootloader's answer or (with `ask`) the unit answers a version
    // request as its bootloader.
    bool FoundInBootloader(const std::string& reply, bool ask);
    // "+++", "ATH" and "ATZ", and RTS low; logs when a call that was dialled may still stand.
    void HangUpModem();
    // False (the attempt ends) when the unit's panel-type value is no number.
    bool ReadFlashType();
    void CheckCancel() const { clock_.CheckCancel(); }
    void Splash(const std::string& text);
    void CloseSplash();
    void RequestEnd();
    // Runs `put` unless the connection was retired (the check and the put under one lock).
    void PutConnectionState(const std::function<void()>& put);
    void Exchange(bool write);
    void EachPage(bool write);
    // Worker thread, during a run, at each value marked: a unit that sent nothing back to the
    // requests behind TIdlePoll::SilentPolls values in a row raises EUnitSilent, so that a run
    // against a silent unit ends within a minute instead of trying every setting.
    void CountRunSilence(TRequestReply reply);
    // The log line that says how the unit's silence was noticed.
    static std::string SilenceLogText(TSilence where);
    // The page in front through the main window's path (see above); the page acts on it too.
    void ShowInFront(TformIncl* page);
    // The closing message of a run that ended with every page tried.
    std::string RunOutcomeText(bool write);
    // The page list of a run's closing message: the failed pages with their fields (user-interface
    // thread); empty when none failed.
    // The pages and fields of `failures` (those sent and not confirmed when `unconfirmed`, the
    // others when not), by page: "GPRS (Порт сервера для GPRS соединения)".
    std::string RunFailureList(const std::vector<TRunFailure>& failures, bool unconfirmed = false);
    // Worker thread: runs `command` as one the engineer may stop (see StopRun); the values that
    // fail while it runs are kept for its end.
    void RunStoppable(TRunKind kind, const std::function<void()>& command);
    // A stop was asked, or the window let go of the connection: the running command ends after
    // the page in progress.
    bool StopDue() const { return StopAsked() || Cancelled(); }
    // The request gate of the command object: during a receiver transfer, once a stop is due,
    // raises ERunStopped instead of the next frame.
    void GateRequest() const;
    // The retry gate of the command object: once a stop is due, a request of the running command
    // is tried again only when its last try brought some byte back (`answered`), so that a unit
    // gone silent holds the stop for one try, not for every try left; a history read's never.
    bool RetryAllowed(bool answered) const;
    // A read or write of one page, which the engineer may stop.
    void PageCommand(bool write);
    // A history command (back, forward), which the engineer may stop.
    void HistoryCommand(uint8_t code);
    // Worker thread, after a history read that failed or was not whole (the history page's read,
    // back or forward): a message box says why, after the controls are back; a stopped read's end
    // says it instead.
    void TellFailedHistoryRead();
    // Worker thread, during a read all, after `page` was read: a history read that failed or was
    // not whole counts against its page in the run's closing message.
    void NoteFailedHistoryRead(TformIncl* page);
    // What a stopped (or cut short) read or write had done.
    struct TStopReport {
        bool Write = false;
        bool AllPages = false;
        bool History = false;               // a history read: what it read tells the rest
        std::vector<TformIncl*> Done;       // exchanged whole
        TformIncl* Cut = nullptr;           // the page it was cut short in
        std::vector<TDoneValue> CutDone;    // the values done on that page
        std::vector<TformIncl*> NotReached; // in the pages' order
    };
    // Runs `command`, one page's work, as a stoppable command of `kind`; its end is told when it
    // was cut short, or when a stop came while it ran (`report` says what was done, given the
    // error or null).
    void PageStoppable(TRunKind kind, const std::function<void()>& command,
                       const std::function<TStopReport(const std::exception*)>& report);
    // Worker thread: the values done so far on the page being exchanged.
    std::vector<TDoneValue> PageDone();
    // Worker thread: a value of `page` its writer could not convert ended the write (`value`): its
    // label red with the log line as its hint, as a refused value's, and the run counts it.
    void MarkNotConverted(TformIncl* page, const EValueNotConverted& value);
    // Worker thread: the pages after `cut` that a run in this direction would have exchanged.
    std::vector<TformIncl*> PagesAfter(TformIncl* cut, bool write) const;
    // The end of a command stopped by the engineer (`error` null) or cut short by `error` (the
    // line lost): its text (CutText, on the user-interface thread) in the log, and for read all,
    // write all and a history read in a message box; the connection's end then adds no box of
    // its own. Nothing once the window let go of the connection. `failures`: the command's red
    // marks.
    void TellCut(const TStopReport& report, const std::vector<TRunFailure>& failures,
                 const std::exception* error);
    // The reason of a write a value of `page` ended (`value`): «значение поля "Порт сервера для
    // GPRS соединения" на странице «GPRS» не может быть передано устройству (нужно целое число от 0
    // до 65535, введено "abc"), и соединение с устройством завершается».
    static std::string ValueEndedText(const EValueNotConverted& value, const std::string& page);
    // "… остановлена" (`reason` empty) or "… прервана: <reason>", then what was done and what was
    // not, and the values that failed.
    std::string CutText(const TStopReport& report, const std::vector<TRunFailure>& failures,
                        const std::string& reason);
    void RunCommand(uint8_t code);
    // Worker thread: the red marks kept since the stoppable command began, taken.
    std::vector<TRunFailure> TakeRunFailures();

    TModemWorker* modem_;
    TComPortWorker& port_;
    TConnectChoice choice_;
    TControllerView view_;
    TConnectionClock& clock_;
    std::unique_ptr<TDevQuorvan> device_;
    std::unique_ptr<TIdlePoll> poll_;
    uint64_t polledReceived_ = 0; // reply bytes received by the end of the last idle pass
    std::atomic<TformIncl*> page_{nullptr};
    std::atomic<bool> connected_{true};
    std::atomic<TOutcome> outcome_{TOutcome::Pending};
    std::atomic<bool> failureShown_{false}; // a command's end told why the connection ended
    std::atomic<bool> valueTold_{false};    // a value not converted was logged by its page
    std::atomic<bool> portFailed_{false};   // nothing more can be sent on the port
    TUnitFirmware unit_;
    bool dialStarted_ = false; // the modem was told to dial (worker thread)
    mutable std::mutex stateLock_;
    std::atomic<bool> inBootloader_{false}; // the connect found the unit in its bootloader
    bool hangingUp_ = false; // the modem's hang-up has begun: a cancel no longer aborts it
    bool retired_ = false;
    std::string flashType_ = DefaultFlashType;
    std::mutex runLock_;
    bool inRun_ = false; // a read all or write all runs: values unanswered are counted
    std::vector<TRunFailure> runFailures_;
    std::vector<TDoneValue> pageDone_; // the values marked done on the page being exchanged
    std::atomic<TRunKind> running_{TRunKind::None};
    std::atomic<bool> stopAsked_{false};
    THistoryRead historyRead_; // worker thread
    // Worker thread: the line's traffic at the last value marked (or when the page's exchange
    // began), and, during a run, how many values in a row were marked after requests that got
    // nothing back at all.
    TLineTraffic markTraffic_;
    int runUnanswered_ = 0;
    // After device_: freed first, since page state may refer to the command object.
    std::mutex pageStateLock_;
    std::map<std::type_index, std::shared_ptr<void>> pageState_;
};
