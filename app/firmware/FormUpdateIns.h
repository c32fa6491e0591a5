#pragma once
// The update dialog ("Перепрошивка панели"), shown (not modal) when a connected unit runs older
// firmware than the first built-in image, or when a connect found a unit left in its bootloader
// and an image is at hand for it. It offers the image, locks the main window while shown, and on
// "Перепрошить панель" stops the worker thread and re-flashes the unit on its own update thread,
// showing each step, the progress, the time gone and the time left (the time gone so far for each
// part done, times the parts still to do). Both buttons stay disabled until the flashing has
// ended; then "Завершить перепрошивку" (after a success) or "Выйти без перепрошивки" (after a
// failure) ends the connection and connects again: silently with the stored choices after a
// success, through the connect dialog after a failure.
//
// State: 0 offered, 1 starting, 2 flashing or failed, 3 finished (or the start failed). A mere
// offer leaves the line to the worker: a connection lost under it withdraws the offer.
// Kept beside the flashing, each for the fault it mends (app/README.md): an image that is not
// whole is never flashed (the button stays disabled and the dialog says why); a unit of the
// variant firmware may leave when no image could be flashed; the dialog owns its thread and waits
// for it; the close box is refused while a flashing runs (with a box that says why) and otherwise
// leaves as the exit button does; a failure that may have left the unit's memory erased says
// what became of the unit under the status line; a unit left in its bootloader is offered the
// image of the flashing that left it there.

#include "app/firmware/BuiltInImages.h"
#include "app/firmware/FlashImage.h"
#include "app/firmware/UpdateThread.h"
#include "platform/forms/Forms.h"

#include <array>
#include <cstdint>
#include <memory>

class TButton;
class TFrProgressBar;
class TLabel;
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
    static constexpr const char* DisconnectCaption = "Отключиться";
    static constexpr const char* DoneCaption = "Завершить перепрошивку";
    // The status line of a flashing that did not end well, in red.
    static constexpr const char* FailedText = "В процессе перепрошивки возникли ошибки!";
    // The unit's version after a file was flashed, until the connect that follows reads it.
    static constexpr const char* UnknownVersionText = "неизвестна до подключения";

    // The time left, in whole seconds, after `elapsed` seconds for `done` of `total` parts: the
    // time each part took so far for each part still to do, rounded.
    static uint32_t TimeLeftSeconds(uint32_t elapsed, uint32_t done, uint32_t total);

private:
    template <class T> T* Part(const char* name) const;
    TLabel* Label(const char* name) const;
    TButton* Button(const char* name) const;
    TFrProgressBar* Bar() const;
    void ShowTimeLabels(bool visible);
    void SetStatus(const std::string& text, TColor color);
    // The dialog's text under the status (empty: none); the buttons move below it.
    void SetDetails(const std::string& text);
    void Arrange();
    // Ends the thread (asking it to stop when it still runs) and unlocks the main window; false
    // when the dialog must stay.
    bool Leave();
    // What follows leaving in `state`: connecting again, or the hang-up of a unit offered the
    // flashing in its bootloader.
    static void AfterLeaving(TUpdateHost* host, int state, bool inBootloader);
    // One more part of the progress bar done.
    void Progress();
    // "Времени прошло": the whole seconds since the flashing started.
    void ShowElapsed();
    // "Времени осталось": TimeLeftSeconds of the time gone and the bar's parts.
    void ShowEstimate();
    uint32_t ElapsedSeconds() const;
    void ShowSuccess();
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
    // What is known of the unit's memory when the flashing begins: what the flashing that left a
    // unit in its bootloader left known of it.
    TFlashMemory memoryBefore_ = TFlashMemory::Untouched;
    TFlashMemory offeredMemory_ = TFlashMemory::MaybeErased; // with the offer in its bootloader
    int state_ = 0;
    uint32_t startTicks_ = 0;
    TFlashResult lastResult_;
    bool leaving_ = false;
    std::unique_ptr<TUpdateThread> thread_;
};

void RegisterFirmwareDialogClasses();
