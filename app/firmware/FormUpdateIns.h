#pragma once
// The update dialog ("Перепрошивка панели"), shown (not modal) when a connected unit runs older
// firmware than the first built-in image, or when a connect found a unit left in its bootloader
// and an image is at hand for it. It offers the image, locks the main window while shown, and on
// "Перепрошить панель" stops the worker thread and re-flashes the unit on its own update thread.
//
// While it flashes, the time gone and the time left (from the pace of the blocks,
// TFlashTimeEstimate) go on on a timer of the dialog's own, through every wait of a unit that
// does not answer, and "Прервать перепрошивку" gives up (asking first, AskToGiveUpFlashing: the
// question goes with the flashing): the request in flight is cut short. A flashing that did not end
// well says so in red ("В процессе перепрошивки возникли ошибки!") with the step that failed, what
// became of the unit and what to do below it, and the same in the log; from the erase on, the
// dialog and the status bar no longer name the firmware that was erased as the unit's. While the
// line stands, "Повторить перепрошивку" flashes the unit again at once (a unit whose bootloader
// still answers is not told to enter it again), and "Подключиться заново" ends the connection and
// connects again. Leaving after a success ends the connection and connects again without the
// connect dialog.
//
// State: 0 offered, 1 starting, 2 flashing or failed, 3 finished (or the start failed). A mere
// offer leaves the line to the worker: a connection lost under it withdraws the offer.
// Mended: an image that is not whole is never flashed (the button stays disabled and the dialog
// says why); the dialog owns its thread and waits for it; the close box works in every state:
// refused while a flashing runs, otherwise it leaves as the exit button does.

#include "app/firmware/BuiltInImages.h"
#include "app/firmware/FlashImage.h"
#include "app/firmware/FlashTimeEstimate.h"
#include "app/firmware/UpdateThread.h"
#include "platform/forms/Forms.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class TButton;
class TFrProgressBar;
class TLabel;
class TTimer;
class TUpdateHost;
class TWorkerClock;

class TformUpdateIns : public TForm, private TUpdateView {
    Q4_CLASS(TformUpdateIns, TForm)
public:
    explicit TformUpdateIns(TComponent* owner);
    ~TformUpdateIns() override;
    static void DeclareMethods(TMethodTable& m);

    // Builds the dialog for a main window: reads the installed images, and gives the main
    // window's caption the first image's version. `clock` times the flashing (the machine's
    // clock when null).
    static TformUpdateIns* Create(TComponent* owner, TUpdateHost& host,
                                  TWorkerClock* clock = nullptr);

    int State() const { return state_; }
    // The clock the next flashing is timed by (the machine's clock when null).
    void SetClock(TWorkerClock* clock);
    // Back to the offer (every successful connect does this).
    void ClearUpdateState() { state_ = 0; }
    // True from "Перепрошить панель" until the update thread has ended: the main window must
    // not close meanwhile.
    bool Flashing() const;
    // The image offered to the connected unit (1 to 3).
    int ChosenImage() const;
    const std::array<TBuiltInImage, 3>& Images() const { return images_; }
    // Reads the installed images again (an image installed while the program runs is found at
    // the next connect); not while a flashing runs.
    void ReloadImages();
    // Shows the dialog for a unit the connect found in its bootloader, offering `image` (the
    // image at hand); leaving without flashing hangs up. `known`: what this session knows of the
    // unit's memory from the flashing that left it there; a unit found in its bootloader may have
    // had its memory erased at least.
    void OfferInBootloader(const TFlashImage& image,
                           TFlashMemory known = TFlashMemory::MaybeErased);
    // How the last flashing ended.
    const TFlashResult& LastResult() const { return lastResult_; }
    // Whether the dialog holds the connection's line: from "Перепрошить панель" on (the worker
    // was stopped for it), or offering the flashing to a unit found in its bootloader (the worker
    // left the line to it). A mere offer does not: the worker goes on serving the connection.
    bool HoldsLine() const { return Visible() && (state_ != 0 || inBootloader_); }
    // The connection ended under a mere offer (a lost line): the offer goes and the main window
    // is unlocked, as after "Выйти без перепрошивки". Does nothing in any other state.
    void WithdrawOffer();

    // Handlers named by the description.
    void FormCreate(TObject* sender);
    void FormShow(TObject* sender);
    void FormCloseQuery(TObject* sender, bool& canClose);
    void btnUpdateVerClick(TObject* sender);
    void btnExitClick(TObject* sender);

    static constexpr const char* UpdateCaption = "Перепрошить панель";
    static constexpr const char* ExitCaption = "Выйти без перепрошивки";
    static constexpr const char* GiveUpCaption = "Прервать перепрошивку";
    static constexpr const char* DisconnectCaption = "Отключиться";
    static constexpr const char* DoneCaption = "Завершить перепрошивку";
    // The status line of a flashing that did not end well, in red; what failed is told below it.
    static constexpr const char* FailedText = "В процессе перепрошивки возникли ошибки!";
    // The unit's version after a file was flashed, until the connect that follows reads it.
    static constexpr const char* UnknownVersionText = "неизвестна до подключения";
    // The time left while a block stays unanswered, and what the dialog says meanwhile.
    static constexpr const char* UnknownTimeText = "неизвестно";
    static constexpr const char* UnansweredText =
        "Устройство не отвечает. Программа ждёт его ответа; перепрошивку можно прервать.";

private:
    template <class T> T* Part(const char* name) const;
    TLabel* Label(const char* name) const;
    TButton* Button(const char* name) const;
    TFrProgressBar* Bar() const;
    void ShowTimeLabels(bool visible);
    void SetStatus(const std::string& text, TColor color);
    // The dialog's longer text under the status (empty: none); the buttons move below it.
    void SetDetails(const std::string& text);
    void Arrange();
    // Ends the thread (asking it to stop when it still runs) and unlocks the main window; false
    // when the dialog must stay.
    bool Leave();
    // What follows leaving in `state`: connecting again, or the hang-up of a unit offered the
    // flashing in its bootloader.
    static void AfterLeaving(TUpdateHost* host, int state, bool inBootloader);
    // "Прервать перепрошивку": asks, then cuts the flashing short.
    void GiveUp();
    void RefreshTimes();
    void ShowSuccess();
    // What stands for the unit's version, in the dialog and in the status bar.
    void ShowUnitVersion(const std::string& text);
    void ShowFailure(const TFlashResult& result);

    // TUpdateView, on the user-interface thread.
    void UpdateStarted(int totalParts) override;
    void StepStarted(TFlashStep step, int block) override;
    void PartDone(TFlashStep step) override;
    void RequestDone(TFlashStep step, bool answered) override;
    void UpdateEnded(const TFlashResult& result) override;

    TUpdateHost* host_ = nullptr;
    TWorkerClock* clock_ = nullptr;
    std::array<TBuiltInImage, 3> images_;
    TFlashImage offered_;       // what "Перепрошить панель" writes
    bool inBootloader_ = false; // offered to a unit the connect found in its bootloader
    // What the flashings of this unit that did not end well left known of its memory.
    TFlashMemory memoryBefore_ = TFlashMemory::Untouched;
    TFlashMemory offeredMemory_ = TFlashMemory::MaybeErased; // with the offer in its bootloader
    int state_ = 0;
    TColor barColor_ = clHighlight; // the progress bar's colour while nothing has failed
    uint32_t startTicks_ = 0;
    TFlashStep step_ = fsEnter;
    std::optional<TFlashTimeEstimate> estimate_;
    TFlashResult lastResult_;
    TTimer* timer_ = nullptr; // owned by the dialog as its component
    bool leaving_ = false;
    std::unique_ptr<TUpdateThread> thread_;
};

// Puts the classes the firmware dialogs' descriptions name in the class registry.
void RegisterFirmwareDialogClasses();
