/*
 * Gives the serial-device interface its destructor and opens paths through the termios device.
 */
#include "platform/serial/SerialDevice.h"

#include "platform/serial/TermiosDevice.h"

TSerialDevice::~TSerialDevice() = default;

std::unique_ptr<TSerialDevice> OpenSerialDevicePath(const std::string& path, int& error) {
    return TTermiosDevice::Open(path, error);
}
