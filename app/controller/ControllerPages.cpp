// The controller's page work: read or write the current page or all pages through the readers
// and writers the pages registered, and adapt the pages to the connected unit's firmware.

#include "app/controller/Controller.h"
#include "app/controller/FailureText.h"
#include "app/controller/PageExchange.h"
#include "app/pages/FormIncl.h"
#include "app/queue/OutArray.h"
#include "device/ModemWorker.h"
#include "platform/rtl/IniFiles.h"

#include <memory>

namespace {

bool IsPage(const TformIncl* page, const char* className) {
    return page != nullptr && page->ClassType()->ClassNameIs(className);
}

} // namespace

void TController::Exchange(bool write) {
    PutConnectionState([&] { DisableMainControls(*view_.Queue, view_.MainControls); });
    const auto enable = [&] {
        PutConnectionState([&] { EnableMainControls(*view_.Queue, view_.MainControls); });
    };
    try {
        TformIncl* page = Page();
        const TPageExchange* exchange = page != nullptr ? FindPageExchange(*page) : nullptr;
        const TPageOperation* operation = nullptr;
        if (exchange != nullptr)
            operation = write ? &exchange->Write : &exchange->Read;
        if (operation != nullptr && *operation)
            (*operation)(*this, *page);
    } catch (const TModemException& e) {
        Log(e.Message());
        enable();
        throw;
    } catch (const EConvertError& e) {
        // The exchange still ends (and with it the connection), but no longer silently.
        Log("Значение не может быть передано устройству: " + e.Message());
        enable();
        throw;
    } catch (...) {
        enable();
        throw;
    }
    enable();
}

void TController::ReadPage() {
    Exchange(false);
}

void TController::WritePage() {
    Exchange(true);
}

void TController::ShowInFront(TformIncl* page) {
    SetPage(page);
    if (!view_.ShowPage) {
        view_.Queue->PutControlText(page, "Show");
        return;
    }
    // What was queued before (the page's marks) is applied first, as the tree click would find it.
    OnUserInterface([&] {
        if (!Retired())
            view_.ShowPage(page);
    });
}

void TController::EachPage(bool write) {
    PutConnectionState([&] { DisableMainControls(*view_.Queue, view_.MainControls); });
    // Also when an exchange raised: the main controls come back, the common page comes to the
    // front, and the closing message says how the run ended. Pages not reached keep their labels
    // as the prepare left them.
    const auto finish = [&](const std::string& failure) {
        PutConnectionState([&] { EnableMainControls(*view_.Queue, view_.MainControls); });
        for (TformIncl* page : view_.Pages)
            if (IsPage(page, "TformCommon"))
                ShowInFront(page);
        if (failure.empty())
            view_.Queue->PutMessage(write ? "Запись настроек завершена"
                                          : "Чтение настроек завершено");
        else
            view_.Queue->PutMessage(
                (write ? "Запись настроек прервана: " : "Чтение настроек прервано: ") + failure);
    };
    try {
        for (TformIncl* page : view_.Pages) {
            if (Cancelled())
                break;
            if (write && IsPage(page, "TformHistory"))
                continue;
            ShowInFront(page);
            Exchange(write);
        }
    } catch (const std::exception& e) {
        // The run's message tells the operator already: the connection's end adds no second box.
        failureShown_.store(true);
        finish(FailureText(e));
        throw;
    } catch (...) {
        finish(UnknownFailureText);
        throw;
    }
    finish({});
}

void TController::ReadAll() {
    EachPage(false);
}

void TController::WriteAll() {
    EachPage(true);
}

void TController::AdaptToFirmware() {
    if (Retired())
        return; // the window has let go of this connection: its pages are not ours to change
    std::string gpsSwitch;
    try {
        TIniFile ini(view_.SettingsFile);
        gpsSwitch = ini.ReadString("GPSfix", "SL_AlEh", "0");
    } catch (const std::exception&) {
        gpsSwitch.clear(); // a file that cannot be read leaves the switch empty
    }
    const TAdaptResult result = AdaptPagesToFirmware(view_.Adapt, unit_, gpsSwitch);
    if (!result.ShowPowerPage || view_.Adapt.Power == nullptr)
        return;
    // On the user-interface thread already: the page comes to the front as a tree click brings it.
    SetPage(view_.Adapt.Power);
    if (view_.ShowPage)
        view_.ShowPage(view_.Adapt.Power);
    else
        view_.Queue->PutControlText(view_.Adapt.Power, "Show");
}
