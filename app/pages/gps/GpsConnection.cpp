/*
 * Serves as the GPS transfers' host by handing each request to the controller, and registers the
 * page's save and load commands. Each command finds the controller's first GPS page, builds a
 * connection and TGpsOperations for that one call, and runs one transfer on them. A connection
 * without a GPS page runs nothing.
 */
#include "app/pages/gps/GpsConnection.h"

#include "app/controller/Controller.h"
#include "app/controller/FailureText.h"
#include "app/controller/PageExchange.h"
#include "app/controller/RunStopped.h"
#include "app/gps/GpsOperations.h"
#include "app/pages/gps/FormGPS.h"
#include "app/worker/CommandCodes.h"

TDevQuorvan& TGpsConnection::Dev() {
    return controller_.Device();
}

TOutArray& TGpsConnection::Queue() {
    return controller_.Queue();
}

void TGpsConnection::DisableMainControls() {
    controller_.SetMainControlsEnabled(false);
}

void TGpsConnection::EnableMainControls() {
    controller_.SetMainControlsEnabled(true);
}

TDateTime TGpsConnection::NowUtc() {
    return NowUTC();
}

void TGpsConnection::OnUserInterface(const std::function<void()>& step) {
    controller_.OnUserInterface(step);
}

void TGpsConnection::Log(const std::string& text) {
    controller_.Log(text);
}

std::string TGpsConnection::ErrorWords(const std::exception& error) {
    return FailureWords(error);
}

bool TGpsConnection::StoppedBy(const std::exception& error) {
    // True only for ERunStopped and types derived from it.
    return dynamic_cast<const ERunStopped*>(&error) != nullptr;
}

std::string TGpsConnection::LostConnectionWords(const std::exception& error) {
    return controller_.LostConnectionWords(error);
}

namespace {

// The first TformGPS among the view's pages, or null when there is none.
TformGPS* GpsPageOf(TController& controller) {
    for (TformIncl* page : controller.View().Pages)
        if (auto* gps = dynamic_cast<TformGPS*>(page))
            return gps;
    return nullptr;
}

// Runs one transfer of the controller's connection, when it has a GPS page.
TControllerOperation GpsCommand(void (TGpsOperations::*transfer)()) {
    // Captures the member pointer by value; the connection and operations live only for this call.
    return [transfer](TController& controller) {
        TformGPS* page = GpsPageOf(controller);
        if (page == nullptr)
            return;
        TGpsConnection connection(controller);
        TGpsOperations operations(connection, *page);
        (operations.*transfer)();
    };
}

} // namespace

void RegisterGpsCommands() {
    RegisterCommandOperation(cmdSaveAlmanac, GpsCommand(&TGpsOperations::SaveAlmanac));
    RegisterCommandOperation(cmdLoadAlmanac, GpsCommand(&TGpsOperations::LoadAlmanac));
}
