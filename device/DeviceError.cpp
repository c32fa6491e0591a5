/*
 * Registers the device link's message texts in the program's string table while the library's
 * globals are built, and throws the device errors that use them. Each text goes under 61440 plus
 * its index. Each raise loads its text from the table at that moment instead of keeping a copy.
 * System failures are thrown as ESystemFailed<EDeviceError>, carrying the system error number and
 * the port's name.
 */
#include "device/DeviceError.h"

#include <utility>

namespace {

// The first identifier of the device link's texts in the program's string table.
constexpr int kFirstIdentifier = 61440;

// Puts a text into the string table and gives the record that loads it.
TResStringRec Registered(int index, const char* text) {
    // Runs as each constant below is initialised; the returned record keeps only the identifier.
    RegisterResString(kFirstIdentifier + index, text);
    return TResStringRec{kFirstIdentifier + index, nullptr};
}

} // namespace

// Indices 0 to 10 are consecutive, so identifiers run from 61440 to 61450. The index is not the
// error code, which the raising caller passes separately.
const TResStringRec sDeviceNotOpen = Registered(0, "Device not opened.");
const TResStringRec sDeviceAlreadyOpen = Registered(1, "Device is allready opened.");
const TResStringRec sDeviceSetDCB = Registered(2, "Unable to update device control block.");
const TResStringRec sDeviceSendLocked =
    Registered(3, "Device locked. Cannot perform send operations.");
const TResStringRec sDeviceReadLocked =
    Registered(4, "Device locked. Cannot perform read operations.");
const TResStringRec sDeviceSetBuffers = Registered(5, "Unable to update IO buffers.");
const TResStringRec sDeviceSetTimeouts = Registered(6, "Unable to update Timeouts.");
const TResStringRec sDeviceReadFailed = Registered(7, "Unable to read from port.");
const TResStringRec sDeviceWriteFailed = Registered(8, "Unable to write to port.");
const TResStringRec sModemCommandState = Registered(9, "Modem command state not present.");
// The %s stays unfilled in the loaded text; RaiseCommError passes the text on exactly as loaded.
const TResStringRec sDeviceOpenFailed = Registered(10, "Cannot open device %s");

void RaiseCommError(const TResStringRec& message, int errorCode) {
    throw EDeviceError(LoadResString(&message), errorCode);
}

void RaiseCommErrorFailed(const std::string& message, int errorCode, int systemError,
                          const std::string& port) {
    // Besides the message and code, the failure is typed as a port failure and carries the port's
    // name.
    throw ESystemFailed<EDeviceError>(TSystemFailure(systemError, TSystemObject::Port, port),
                                      message, errorCode);
}

void RaiseCommErrorSys(const std::string& message, int errorCode, int systemError,
                       const std::string& port, const std::string& systemText) {
    // For the message "Unable to write to port.", system error 5 and no systemText, the text
    // becomes "Unable to write to port. (system error 5: " plus SystemErrorText(5) plus ")".
    RaiseCommErrorFailed(message + " (system error " + std::to_string(systemError) + ": " +
                             (systemText.empty() ? SystemErrorText(systemError) : systemText) + ")",
                         errorCode, systemError, port);
}

void RaiseCommErrorSys(const TResStringRec& message, int errorCode, int systemError,
                       const std::string& port, const std::string& systemText) {
    // Loads the table text first, then builds the same suffix through the string overload.
    RaiseCommErrorSys(LoadResString(&message), errorCode, systemError, port, systemText);
}
