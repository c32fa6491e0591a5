#pragma once
// Why a connect attempt failed, where the log alone leaves the engineer guessing what to do next:
// a unit that answers as its bootloader (a flashing that did not end well left it there), or a
// modem call that could not be made, or ended before the unit answered. The controller records
// it on the worker thread; the main window tells it in a message box once the attempt is over
// (ConnectFailureText.h).

#include "device/ModemWorker.h"

#include <optional>
#include <string>

enum class TConnectFailureKind {
    None,             // nothing to tell beyond the log (or the operator cancelled)
    UnitInBootloader, // the unit answers the version request as its bootloader
    DialFailed,       // the modem's call to the unit did not stand
    CallLost,         // the call stood, and ended before the unit was connected
};

struct TConnectFailure {
    TConnectFailureKind Kind = TConnectFailureKind::None;
    // What the modem reported (DialFailed, CallLost); none when it only never said "CONNECT".
    std::optional<TModemFailure> Modem;
    std::string ModemWords; // the modem's report in the operator's words, as logged
    std::string Phone;      // the number called
};
