#include "app/controller/FailureText.h"

#include "device/DeviceError.h"
#include "device/ModemWorker.h"

namespace {

std::string PortErrorText(int code) {
    switch (code) {
    case DEVICE_WRITEFAILED:
        return "не удалось передать данные в порт";
    case DEVICE_READFAILED:
        return "не удалось прочитать данные из порта";
    case DEVICE_NOTOPEN:
        return "порт закрыт";
    case DEVICE_OPENFAILED:
        return "порт не открывается";
    case DEVICE_SENDLOCKED:
    case DEVICE_READLOCKED:
        return "порт занят";
    default:
        return "ошибка порта (код " + std::to_string(code) + ")";
    }
}

} // namespace

const char* const UnknownFailureText = "внутренняя ошибка программы";

std::string FailureText(const std::exception& error) {
    if (const auto* port = dynamic_cast<const EDeviceError*>(&error))
        return "соединение с устройством потеряно (" + PortErrorText(port->ErrorCode) + ")";
    // The modem's messages are operator texts already.
    if (const auto* modem = dynamic_cast<const TModemException*>(&error))
        return modem->Message();
    if (dynamic_cast<const EConvertError*>(&error) != nullptr)
        return "значение на странице не может быть передано устройству";
    return UnknownFailureText;
}

bool PortFailedBy(const std::exception& error) {
    return dynamic_cast<const EDeviceError*>(&error) != nullptr;
}

bool ConnectionLostBy(const std::exception& error) {
    return PortFailedBy(error) || dynamic_cast<const TModemException*>(&error) != nullptr;
}

std::string ConnectionLostText(const std::exception& error) {
    if (const auto* port = dynamic_cast<const EDeviceError*>(&error))
        return "Соединение с устройством потеряно: " + PortErrorText(port->ErrorCode) + ".";
    return "Соединение с устройством потеряно: " + FailureText(error);
}
