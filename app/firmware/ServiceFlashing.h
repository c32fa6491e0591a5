#pragma once
// The service flashing from an Intel HEX file ("Обновление версии прошивки" in the "Панель"
// menu): the file dialog, then, on OK with a file read whole while connected, the bootloader
// dialogue with the file's image in padded 128-byte blocks. The worker thread is paused first (it
// acknowledges that it is off the line), the main controls are disabled, and the connection is
// always ended afterwards (no reconnect). The dialogue's requests run on a thread of their own
// while the user-interface thread waits for it in a loop that keeps the windows alive, so that
// nothing freezes through a wait of minutes (a unit that stops answering); everything the windows
// show is done on the user-interface thread.
//
// The engineer sees it go on: for the length of the flashing the status bar shows the progress
// bar (with its percent) and the step with the time gone and the time left (from the pace of the
// blocks, TFlashTimeEstimate), and the log names each step. It ends with a message box: the
// success, or the failed step and what it means for the unit and what to do (FlashOutcome.h);
// the log keeps the same lines. Behind a failure's box the bar stands red where the flashing
// stopped; once the box is closed the bar goes, so that the flash type shows again. A failed
// flashing keeps the file's image at hand for a unit it left in its bootloader. OK in the file
// dialog while no unit is connected says why nothing is flashed.

#include "app/firmware/FlashImage.h"
#include "app/firmware/FlashOutcome.h"
#include "app/firmware/FlashSession.h"

#include "platform/graphics/Color.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class TComponent;
class TFirmwareImage;
class TServiceFlashHost;
class TThread;
class TWorkerClock;

class TServiceFlashing {
public:
    // `clock` times the pauses and the times shown (the machine's clock when null); nothing is
    // owned.
    explicit TServiceFlashing(TServiceFlashHost& host, TWorkerClock* clock = nullptr);

    // The menu item: the dialog, modally, then the flashing on OK. False when nothing was sent.
    bool Run(TComponent* owner);
    // The flashing of an image read whole; `gridRows` is the dialog's row count (for the progress
    // bar's total), `name` what the image is known by (the file). Does nothing, false, when not
    // connected or the image is empty.
    bool Flash(const TFirmwareImage& image, int gridRows, const std::string& name = "");

    // True while a flashing runs: the main window must not close.
    bool Running() const { return running_; }
    // Gives up the flashing that runs ("Отключиться" meanwhile), asking first whether the unit's
    // memory was erased already (AskToGiveUpFlashing: the question goes by itself once the
    // flashing has ended under it): the request in flight is cut short, nothing more is sent, and
    // the flashing ends as a stopped one (its box says what became of the unit and what to do).
    // False when nothing was given up (no flashing, the unit sent the end of the flashing ("EE")
    // already, or "Нет").
    bool GiveUp();
    const TFlashResult& LastResult() const { return result_; }

    // The file dialog, modally: the image of a file read whole, or none (cancelled, or no file
    // read whole).
    static std::optional<TFlashImage> PickImage(TComponent* owner);
    // The message box at the end: the success, or the failure with what it means and what to do
    // (a lost line's error worded by `words`).
    static std::string OutcomeMessage(const TFlashResult& result,
                                      const TFlashErrorWords& words = {});
    // The status bar's text while a step runs: "<step> Прошло: 12 сек. Осталось: 35 сек." (no
    // time left while none is known), or, while the unit leaves a block unanswered,
    // "<step> Прошло: 40 сек. Ожидание ответа устройства...".
    static std::string StateText(const std::string& step, uint32_t elapsedMs,
                                 std::optional<uint32_t> leftMs, bool unanswered = false);

    static constexpr const char* SuccessText = "Перепрошивка успешно завершена!";
    // The state and the log while a flashing is being given up.
    static constexpr const char* StoppingText = "Перепрошивка прерывается...";
    // The log's line when the unit leaves a block unanswered: the way out.
    static constexpr const char* GiveUpHint =
        "Устройство не отвечает. Прервать перепрошивку можно кнопкой «Отключиться» (Ctrl+D).";
    // The menu item's hint: what it does.
    static constexpr const char* MenuHint =
        "Перепрошивка подключённого устройства из файла прошивки (HEX); установленный образ "
        "прошивки для неё не нужен";
    // OK in the file dialog while no unit is connected.
    static constexpr const char* NotConnectedText =
        "Прошивка не начата: нет подключения к устройству. Подключитесь к устройству и выберите "
        "файл прошивки снова.";

private:
    // The host's words for an error of the line.
    TFlashErrorWords Words() const;
    // Ends a flashing however it went: the main controls back, the link ended, the outcome
    // logged and (with `tell`) told in a message box.
    void Finish(bool tell);
    // The flashing of a prepared image.
    bool Flash(const TFlashImage& image);

    TServiceFlashHost& host_;
    TWorkerClock& clock_;
    bool running_ = false;
    TFlashResult result_;
    TFlashImage image_;                 // the image of the flashing of the moment
    TFlashStep step_ = fsEnter;         // the step it is at
    std::function<bool()> stop_;        // gives it up; empty while no dialogue runs
    const TThread* dialogue_ = nullptr; // the dialogue's thread while it runs
    TColor barColor_ = clHighlight;     // the bar's own colour, given back after a failure
};
