#pragma once
// Why a connect attempt failed, so that the engineer is told what happened and what to do next,
// not left with a log line or nothing at all: a unit that answers nothing, that answers as its
// bootloader (a flashing that did not end well left it there), whose version or flash type cannot
// be read or is not one the program works with, that does not answer the first reads; a modem call
// that could not be made or ended before the unit answered; a line that failed on the way. The
// controller records it on the worker thread; the main window tells it in a message box once the
// attempt is over (ConnectFailureText.h). The operator's own cancel records nothing.

#include "device/ModemWorker.h"

#include <optional>
#include <string>

enum class TConnectFailureKind {
    None,                // nothing to tell (the operator cancelled, or the connect succeeded)
    UnitSilent,          // nothing at all came back to the session request or the version request
    SessionRefused,      // the unit answered "CABLE CONNECT", but not with "OK"
    UnitInBootloader,    // the unit answers the version request as its bootloader
    VersionUnreadable,   // the answer to the version request holds no version number
    VersionUnsupported,  // the version was read, and the program does not work with it
    FlashTypeUnreadable, // the answer to the panel-type request holds no number
    FirstReadFailed,     // a read of the connect sequence went unanswered or was not understood
    FirstReadRefused,    // the unit refused a read of the connect sequence ("ERROR")
    DialFailed,          // the modem's call to the unit did not stand
    CallLost,            // the call stood, and ended before the unit was connected
    LineFailed,          // the port (or anything else) failed with an error on the way
};

struct TConnectFailure {
    TConnectFailureKind Kind = TConnectFailureKind::None;
    bool Modem = false; // the attempt went through the modem
    // What the modem reported (DialFailed, CallLost); none when it only never said "CONNECT".
    std::optional<TModemFailure> ModemFailure;
    std::string ModemWords; // the modem's report in the operator's words, as logged
    std::string Phone;      // the number called
    std::string Port;       // the port chosen in the connect dialog
    // The unit's answer (VersionUnreadable, VersionUnsupported, FlashTypeUnreadable,
    // SessionRefused), the request that failed (FirstReadFailed, FirstReadRefused), or the
    // failure in the operator's words (LineFailed).
    std::string Detail;
    // The unit's whole answer to the first read that failed, as it came (empty: none came).
    std::string Answer;
};
