#pragma once
// The service flashing from an Intel HEX file ("Обновление версии прошивки" in the "Панель"
// menu): the file dialog, then, on OK with a file read whole while a unit is connected, the
// bootloader dialogue with the file's image in padded 128-byte blocks. The main controls are
// disabled for its length, the status bar's progress bar (shown only with the service access
// code) counts its parts, a failure adds one line to the log, and the connection is always ended
// afterwards (no reconnect). OK with no unit connected does nothing.
//
// What it does besides, each for the fault it mends (app/README.md, "Firmware update"):
// - the worker thread acknowledges that it is off the line before "BL" goes: a request of the
//   worker's still in flight would share the line with the bootloader dialogue;
// - the dialogue's requests run on a thread of their own while the user-interface thread waits
//   in a loop that keeps the windows alive: a window that answers nothing through a silent
//   unit's tries (minutes) is killed by the engineer halfway, the unit left erased;
// - the page shown is locked with the main controls: its own buttons would queue commands the
//   held-off worker drops unseen at the disconnect;
// - a failure that left the unit's memory erased, or perhaps erased, logs a second line that
//   says so, and the file's image is kept at hand for the next connect, which finds the unit in
//   its bootloader and offers the image (the first line says only that the firmware was not
//   updated, which reads as though the old one were still there).

#include "app/firmware/FlashImage.h"
#include "app/firmware/FlashSession.h"

#include <optional>
#include <string>

class TComponent;
class TFirmwareImage;
class TServiceFlashHost;
class TWorkerClock;

class TServiceFlashing {
public:
    // `clock` times the pauses (the machine's clock when null); nothing is owned.
    explicit TServiceFlashing(TServiceFlashHost& host, TWorkerClock* clock = nullptr);

    // The menu item: the dialog, modally, then the flashing on OK. False when nothing was sent.
    bool Run(TComponent* owner);
    // The flashing of an image read whole; `gridRows` is the dialog's row count (for the progress
    // bar's total), `name` what the image is known by (the file). Does nothing, false, when not
    // connected or the image is empty.
    bool Flash(const TFirmwareImage& image, int gridRows, const std::string& name = "");

    // True while a flashing runs: the main window must not close.
    bool Running() const { return running_; }
    const TFlashResult& LastResult() const { return result_; }

    // The file dialog, modally: the image of a file read whole, or none (cancelled, or no file
    // read whole).
    static std::optional<TFlashImage> PickImage(TComponent* owner);

    // The menu item's hint: what it does.
    static constexpr const char* MenuHint =
        "Перепрошивка подключённого устройства из файла прошивки (HEX); установленный образ "
        "прошивки для неё не нужен";

private:
    // Ends a flashing however it went: the main controls back, the outcome logged when it
    // failed, the link ended.
    void Finish();
    // The flashing of a prepared image.
    bool Flash(const TFlashImage& image);

    TServiceFlashHost& host_;
    TWorkerClock& clock_;
    bool running_ = false;
    TFlashResult result_;
    TFlashImage image_; // the image of the flashing of the moment
};
