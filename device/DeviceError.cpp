#include "device/DeviceError.h"

const char* const sDeviceNotOpen = "Device not opened.";
const char* const sDeviceAlreadyOpen = "Device is allready opened.";
const char* const sDeviceSetDCB = "Unable to update device control block.";
const char* const sDeviceSendLocked = "Device locked. Cannot perform send operations.";
const char* const sDeviceReadLocked = "Device locked. Cannot perform read operations.";
const char* const sDeviceSetBuffers = "Unable to update IO buffers.";
const char* const sDeviceSetTimeouts = "Unable to update Timeouts.";
const char* const sDeviceReadFailed = "Unable to read from port.";
const char* const sDeviceWriteFailed = "Unable to write to port.";
const char* const sModemCommandState = "Modem command state not present.";
const char* const sDeviceOpenFailed = "Cannot open device %s";

void RaiseCommError(const std::string& message, int errorCode) {
    throw EDeviceError(message, errorCode);
}

void RaiseCommErrorSys(const std::string& message, int errorCode, int systemError,
                       const std::string& port, const std::string& systemText) {
    throw ESystemFailed<EDeviceError>(
        TSystemFailure(systemError, TSystemObject::Port, port),
        message + " (system error " + std::to_string(systemError) + ": " +
            (systemText.empty() ? SystemErrorText(systemError) : systemText) + ")",
        errorCode);
}
