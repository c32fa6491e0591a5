// The main window's part in the firmware update: the update offer after a connect, and what the
// update dialog needs of the window and the connection.

#include "app/controller/Controller.h"
#include "app/controller/FailureText.h"
#include "app/controller/FirmwareGates.h"
#include "app/firmware/BootLink.h"
#include "app/firmware/BuiltInImages.h"
#include "app/firmware/FlashImage.h"
#include "app/firmware/FormUpdateIns.h"
#include "app/firmware/ServiceFlashing.h"
#include "app/mainwin/Connection.h"
#include "app/mainwin/FormMain.h"
#include "app/pages/FormIncl.h"
#include "app/worker/MainThread.h"
#include "device/ModemWorker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Menus.h"
#include "platform/rtl/IniFiles.h"
#include "platform/stdctrls/StatusBar.h"
#include "platform/stdctrls/ToolBar.h"

#include <optional>

namespace {

// The log line at a connect when no update is offered: no image is installed for the unit's
// variant, or the unit's firmware is too old for the update dialog.
const std::string NoUpdateOfferText = "Обновление прошивки не предлагается. ";

std::string TooOldText(const TUnitFirmware& unit) {
    return "Прошивка устройства (" + unit.VersionText +
           ") слишком старая для обновления из образа прошивки.";
}

} // namespace

void TformMain::OfferUpdate(const TUnitFirmware& unit) {
    // The service flashing follows the unit's build on every connect, with or without a
    // firmware image installed: it flashes a file and needs none.
    TMenuItem* item = Item("N4");
    const bool flashable = ServiceFlashingAllowed(unit);
    item->SetEnabled(flashable);
    item->SetHint(flashable ? std::string(TServiceFlashing::MenuHint)
                            : "Прошивка устройства (" + unit.VersionText +
                                  ") слишком старая для обновления из файла.");
    if (update_ == nullptr)
        return;
    // Only the maker's image for the unit's variant, as installed now, is ever offered; without
    // one there is no offer, and the log says why where the offer would have come. A unit whose
    // firmware is too old for the update dialog (up to 503.67) is told so, image or not: its build
    // is the reason.
    update_->ReloadImages();
    const TBuiltInImage& chosen = update_->Images()[update_->ChosenImage() - 1];
    const bool tooOld = !NewerThan(unit, GateOfferDialog);
    if (!chosen.Usable()) {
        LogStampedLine(NoUpdateOfferText + (tooOld ? TooOldText(unit) : chosen.Problem()));
        return;
    }
    const TImageVersion image = ParseImageHeader(chosen.Header());
    // A unit too old for any update only has the menu item disabled, as above.
    if (UpdateOfferFor(unit.Shell, unit.Build, image.Shell, image.Build) ==
        TUpdateOffer::ShowDialog)
        update_->Show();
    else if (tooOld && UpdateDue(unit.Shell, unit.Build, image.Shell, image.Build))
        LogStampedLine(NoUpdateOfferText + TooOldText(unit));
}

bool TformMain::OfferFlashingInBootloader(const std::string& found) {
    if (update_ == nullptr)
        return false;
    if (!imageAtHand_->Empty()) {
        if (MessageDlg(found +
                           "\n\nЗагрузчик устройства отвечает, и у программы есть образ "
                           "прерванной перепрошивки: «" +
                           imageAtHand_->Name + "». Записать его в устройство?",
                       mtConfirmation, {mbYes, mbNo}) != mrYes)
            return false;
        update_->OfferInBootloader(*imageAtHand_, unitMemory_);
    } else if (serviceCode_) {
        if (MessageDlg(found + "\n\nЗагрузчик устройства отвечает, но образа прерванной "
                               "перепрошивки у программы нет: она шла не в этом сеансе "
                               "программы. Выбрать файл прошивки (HEX) и записать его в "
                               "устройство?",
                       mtConfirmation, {mbYes, mbNo}) != mrYes)
            return false;
        std::optional<TFlashImage> file = TServiceFlashing::PickImage(this);
        if (!file)
            return false;
        update_->OfferInBootloader(*file, unitMemory_);
    } else {
        MessageDlg(found + "\n\nЗагрузчик устройства отвечает, но образа прерванной "
                           "перепрошивки у программы нет: она шла не в этом сеансе программы, а "
                           "перепрошивка из файла в этой установке программы не включена. "
                           "Обратитесь в сервисный центр производителя устройства.",
                   mtError, {mbOK});
        return false;
    }
    // The unit is not connected as a unit: only the offer's own buttons act on it.
    Tool("tbtnConnect")->SetEnabled(false);
    Item("mnuConnect")->SetEnabled(false);
    return true;
}

void TformMain::HangUp() {
    EndAndHangUp();
}

std::string TformMain::ErrorWords(const std::exception& error) {
    return FailureWords(error);
}

void TformMain::KeepImageAtHand(const TFlashImage& image) {
    *imageAtHand_ = image;
}

void TformMain::UnitLeftInBootloader(TFlashMemory memory) {
    unitMemory_ = memory;
}

void TformMain::SetWorkerClock(TWorkerClock* clock) {
    workerClock_ = clock;
    if (update_ != nullptr)
        update_->SetClock(clock);
    // The service flashing takes the clock when it is made.
    if (service_ == nullptr || !service_->Running())
        service_.reset();
}

std::string TformMain::UnitVersionText() {
    TController* c = LiveController();
    return c != nullptr ? c->Firmware().VersionText : std::string();
}

int TformMain::UnitBuild() {
    TController* c = LiveController();
    return c != nullptr ? c->Firmware().Build : 0;
}

bool TformMain::UnitVariantFlag() {
    TController* c = LiveController();
    return c != nullptr && c->Firmware().Variant;
}

std::string TformMain::FlashTypeText() {
    TController* c = LiveController();
    return c != nullptr ? c->FlashType() : std::string(DefaultFlashType);
}

void TformMain::LockMainWindow(bool locked) {
    if (locked)
        DisableControls();
    else
        EnableControls();
    if (currentPage_ != nullptr)
        currentPage_->SetEnabled(!locked);
}

void TformMain::AddCaptionSuffix(const std::string& suffix) {
    SetCaption(Caption() + suffix);
}

void TformMain::ShowUnitVersion(const std::string& text) {
    Part<TStatusBar>("StatusBar1")->Panels()->Items(2)->SetText(text);
}

void TformMain::StopWorker() {
    if (connection_ == nullptr || connection_->Thread() == nullptr)
        throw EInvalidOperation("Нет подключения к устройству");
    // The update dialog is showing, so the thread's way out leaves the line as it is.
    connection_->Thread()->Stop();
    connection_->WaitFor();
}

TBootLink* TformMain::BootLink() {
    TController* c = LiveController();
    if (c == nullptr)
        return nullptr;
    if (bootLink_ == nullptr)
        bootLink_ = std::make_unique<TDevBootLink>(c->Device());
    return bootLink_.get();
}

void TformMain::TakeLine() {
    if (TController* c = LiveController())
        c->TakeLineForFlashing();
}

void TformMain::CancelRequests() {
    if (TController* c = LiveController())
        c->Cancel();
}

void TformMain::Reconnect(bool silently) {
    // The update owned the line, and the stopped worker left it as it was: the unit is hung up
    // (cable or modem) before it is connected again.
    EndAndHangUp();
    if (!silently) {
        tbtnConnectClick(this);
        return;
    }
    TConnectChoice choice;
    TIniFile ini(SettingsFile());
    if (RunConnectDialog(this, ini, choice, true) == mrOk)
        ConnectWith(choice);
}
