#pragma once
// The serial-port component's error: a message and a code that says which operation failed;
// raised for a failed system call, it is an ESystemFailed<EDeviceError> with the port's name.

#include "platform/rtl/Exception.h"
#include "platform/rtl/ResStrings.h"
#include "platform/rtl/SystemError.h"

#include <string>

class EDeviceError : public Exception {
public:
    EDeviceError(std::string message, int errorCode)
        : Exception(std::move(message)), ErrorCode(errorCode) {}
    const char* ClassName() const noexcept override { return "EDeviceError"; }

    int ErrorCode;
};

// Error codes.
enum : int {
    DEVICE_NOTOPEN = 1,
    DEVICE_ALREADYOPEN = 2,
    DEVICE_SETDCB = 3,
    DEVICE_SENDLOCKED = 4,
    DEVICE_READLOCKED = 5,
    DEVICE_SETBUFFERS = 6,
    DEVICE_SETTIMEOUTS = 7,
    DEVICE_READFAILED = 10,
    DEVICE_WRITEFAILED = 11,
    DEVICE_MODEMCMDSTATE = 256,
    DEVICE_OPENFAILED = 65535,
};

// Messages: resource strings of the program's string table (translatable: every raise loads its
// text through the table's hook, so that a translator installed at run time words it), registered
// when the library is loaded under the identifiers 61440 to 61450. The texts are kept as they are.
extern const TResStringRec sDeviceNotOpen;     // 1
extern const TResStringRec sDeviceAlreadyOpen; // 2
extern const TResStringRec sDeviceSetDCB;      // 3
extern const TResStringRec sDeviceSendLocked;  // 4
extern const TResStringRec sDeviceReadLocked;  // 5
extern const TResStringRec sDeviceSetBuffers;  // 6
extern const TResStringRec sDeviceSetTimeouts; // 7
extern const TResStringRec sDeviceReadFailed;  // 10
extern const TResStringRec sDeviceWriteFailed; // 11
extern const TResStringRec sModemCommandState; // 256
extern const TResStringRec sDeviceOpenFailed;  // 65535, "%s" = device name

// Raises EDeviceError with `message` (loaded from the string table) and `errorCode`.
[[noreturn]] void RaiseCommError(const TResStringRec& message, int errorCode);
// Raises EDeviceError with `message` as it is for the system error `systemError` met on the port
// `port` (its name as the program knows it, "COM1"); the error carries the failure in typed
// fields (SystemFailureOf).
[[noreturn]] void RaiseCommErrorFailed(const std::string& message, int errorCode, int systemError,
                                       const std::string& port);
// The same with "message (system error N: text)", with `systemText` in place of the system's text
// for the number when given. The number is the system's own error number, so the text says
// "system error": called a Win32 error it would be looked up as one and name another fault (13
// is a refused permission here, invalid data there).
[[noreturn]] void RaiseCommErrorSys(const std::string& message, int errorCode, int systemError,
                                    const std::string& port, const std::string& systemText = {});
[[noreturn]] void RaiseCommErrorSys(const TResStringRec& message, int errorCode, int systemError,
                                    const std::string& port, const std::string& systemText = {});
