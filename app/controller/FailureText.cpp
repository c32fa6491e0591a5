/*
 * Turns any exception into Russian text for the operator, judging it only by its type and typed
 * fields. Classify checks the kinds in a fixed order and builds one TFailure holding the words and
 * three flags. The public functions each work from that result: the bare words, a sentence with a
 * capital and a full stop, a box text, a log line with the exception's own what() text in
 * brackets, or a lost-connection message. Nothing is cached, so each public call classifies the
 * error again.
 */
#include "app/controller/FailureText.h"

#include "app/controller/UnitSilent.h"
#include "device/DeviceError.h"
#include "device/ModemWorker.h"
#include "platform/rtl/SystemError.h"

namespace {

using K = TSystemErrorKind;

// "«name»": how a file or folder is named in a message.
std::string Quoted(const std::string& name) {
    return "«" + name + "»";
}

std::string SystemCode(int code) {
    return "системная ошибка " + std::to_string(code);
}

// The words every object shares for its kind; empty where the object has words of its own.
std::string CommonWords(K kind) {
    // Checked before the object's own switch, so a port or file failing for one of these kinds
    // gets these words without its name.
    switch (kind) {
    case K::TooManyOpen:
        return "открыто слишком много файлов";
    case K::NameTooLong:
        return "слишком длинное имя файла";
    default:
        return {};
    }
}

// Any kind without words of its own for a port falls to the default, which keeps the system's
// numeric code visible.
std::string PortWords(K kind, const std::string& port, int code) {
    switch (kind) {
    case K::NotFound:
        return "порт " + port + " не найден: проверьте, что кабель или переходник подключён";
    case K::Busy:
        return "порт " + port + " занят другой программой";
    case K::NoPermission:
        return "нет прав на доступ к порту " + port +
               ": пользователь должен входить в группу dialout";
    case K::DeviceGone:
        return "устройство на порту " + port + " отключено или не отвечает";
    case K::NotADevice:
        return port + " не является последовательным портом";
    default:
        return "ошибка порта " + port + " (" + SystemCode(code) + ")";
    }
}

std::string FileWords(K kind, const std::string& file, int code) {
    switch (kind) {
    case K::NotFound:
        return "файл " + Quoted(file) + " не найден";
    case K::Busy:
        return "файл " + Quoted(file) + " занят другой программой";
    case K::NoPermission:
        return "нет прав на доступ к файлу " + Quoted(file);
    case K::ReadOnly:
        return "файл " + Quoted(file) + " находится на диске, открытом только для чтения";
    case K::DiskFull:
        return "на диске нет места для файла " + Quoted(file);
    case K::DeviceGone:
        return "диск с файлом " + Quoted(file) + " отключён или неисправен";
    case K::IsAFolder:
        return Quoted(file) + " — это папка, а не файл";
    default:
        return SystemCode(code) + " при работе с файлом " + Quoted(file);
    }
}

std::string FolderWords(K kind, const std::string& folder, int code) {
    switch (kind) {
    case K::NotFound:
        return "папка " + Quoted(folder) + " не найдена";
    case K::NoPermission:
        return "нет прав на запись в папку " + Quoted(folder);
    case K::ReadOnly:
        return "папка " + Quoted(folder) + " находится на диске, открытом только для чтения";
    case K::DiskFull:
        return "на диске с папкой " + Quoted(folder) + " нет места";
    case K::DeviceGone:
        return "диск с папкой " + Quoted(folder) + " отключён или неисправен";
    default:
        return SystemCode(code) + " при записи в папку " + Quoted(folder);
    }
}

std::string UnnamedWords(K kind, int code) {
    switch (kind) {
    case K::NotFound:
        return "файл или папка не найдены";
    case K::Busy:
        return "занято другой программой";
    case K::NoPermission:
        return "нет прав на это действие";
    case K::ReadOnly:
        return "диск открыт только для чтения";
    case K::DiskFull:
        return "на диске нет места";
    case K::DeviceGone:
        return "устройство отключено или не отвечает";
    case K::IsAFolder:
        return "указана папка, а не файл";
    case K::NotADevice:
        return "устройство не является последовательным портом";
    default:
        return SystemCode(code);
    }
}

// A non-empty common text wins over the object's own words; Unnamed, or any object value outside
// the three named cases, falls through to UnnamedWords.
std::string SystemWords(const TSystemFailure& failure) {
    std::string words = CommonWords(failure.Kind());
    if (!words.empty())
        return words;
    switch (failure.Object()) {
    case TSystemObject::Port:
        return PortWords(failure.Kind(), failure.Name(), failure.Code());
    case TSystemObject::File:
        return FileWords(failure.Kind(), failure.Name(), failure.Code());
    case TSystemObject::Folder:
        return FolderWords(failure.Kind(), failure.Name(), failure.Code());
    case TSystemObject::Unnamed:
        break;
    }
    return UnnamedWords(failure.Kind(), failure.Code());
}

// A port operation that failed without a system call behind it.
std::string PortOperationWords(int code) {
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

// What an error is, decided once from its kind.
struct TFailure {
    std::string Words;
    bool PortFailed = false; // the serial port itself failed
    bool CallEnded = false;  // the modem reported that the call ended or would not stand
    bool UnitSilent = false; // the port stands, but the unit answers nothing
};

// The order matters: a system failure is checked first, so a device error carrying one gets the
// system's words but still counts as a port failure through port != nullptr, while a file or
// folder failure with no device error does not.
TFailure Classify(const std::exception& error) {
    const auto* port = dynamic_cast<const EDeviceError*>(&error);
    if (const TSystemFailure* system = SystemFailureOf(error))
        return {SystemWords(*system), port != nullptr || system->Object() == TSystemObject::Port};
    if (port != nullptr)
        return {PortOperationWords(port->ErrorCode), true};
    // The modem's messages are operator texts already.
    if (const auto* modem = dynamic_cast<const TModemException*>(&error))
        return {modem->Message(), false, true};
    if (dynamic_cast<const EUnitSilent*>(&error) != nullptr)
        return {"устройство не отвечает", false, false, true};
    // The remaining flags stay false here, so a conversion error never counts as a lost
    // connection.
    if (dynamic_cast<const EConvertError*>(&error) != nullptr)
        return {"значение на странице не может быть передано устройству"};
    return {UnknownFailureText};
}

// The first letter in upper case: Latin and Cyrillic (UTF-8) letters.
std::string Capitalised(std::string text) {
    // Works on the UTF-8 bytes: a Latin a–z drops by 32, and a Cyrillic lower-case letter moves to
    // its capital's two bytes. For example "порт" starts D0 BF and becomes D0 9F ("П"); "р" (D1
    // 80) becomes D0 A0. Any other first character, and an empty text, come back unchanged.
    if (text.empty())
        return text;
    auto* bytes = reinterpret_cast<unsigned char*>(text.data());
    if (bytes[0] >= 'a' && bytes[0] <= 'z') {
        bytes[0] = static_cast<unsigned char>(bytes[0] - 'a' + 'A');
    } else if (text.size() >= 2 && bytes[0] == 0xD0 && bytes[1] >= 0xB0 && bytes[1] <= 0xBF) {
        // D0 B0..BF maps to D0 90..9F.
        bytes[1] = static_cast<unsigned char>(bytes[1] - 0x20); // а..п
    } else if (text.size() >= 2 && bytes[0] == 0xD1 && bytes[1] >= 0x80 && bytes[1] <= 0x8F) {
        // D1 80..8F maps to D0 A0..AF, so the lead byte changes too.
        bytes[0] = 0xD0; // р..я
        bytes[1] = static_cast<unsigned char>(bytes[1] + 0x20);
    } else if (text.size() >= 2 && bytes[0] == 0xD1 && bytes[1] == 0x91) {
        bytes[0] = 0xD0; // ё
        bytes[1] = 0x81;
    }
    return text;
}

// A full stop unless the text ends in a mark of its own.
std::string Stopped(std::string text) {
    // An empty text comes back as a lone full stop.
    if (text.empty() || (text.back() != '.' && text.back() != '!' && text.back() != '?'))
        text += '.';
    return text;
}

} // namespace

// Classify's fallback words; ErrorBoxText and FailureLogText detect an unknown kind by comparing
// the words with this text, so changing it here changes both tests at once.
const char* const UnknownFailureText = "внутренняя ошибка программы";
const char* const UnitSilentText =
    "Устройство не отвечает: проверьте, что устройство включено и кабель подключён к нему (при "
    "связи через модем — что устройство в зоне действия сети GSM), затем подключитесь снова.";

std::string FailureWords(const std::exception& error) {
    return Classify(error).Words;
}

std::string FailureSentence(const std::exception& error) {
    return Stopped(Capitalised(FailureWords(error)));
}

std::string ErrorBoxText(const std::exception& error) {
    const std::string words = FailureWords(error);
    // For an unknown kind the box shows what() as it stands, with no capital; Stopped still adds
    // the final mark.
    return Stopped(words == UnknownFailureText ? std::string(error.what()) : Capitalised(words));
}

std::string FailureLogText(const std::exception& error) {
    const std::string words = FailureWords(error);
    const std::string own = error.what();
    // An error of no known kind has only its own text to tell.
    if (words == UnknownFailureText && !own.empty())
        return own;
    // The own text is added in brackets only when it says something else. For example, words "порт
    // COM1 занят" with own text "Cannot open" give "порт COM1 занят [Cannot open]". An empty or
    // identical own text gives the words alone.
    return own.empty() || own == words ? words : words + " [" + own + "]";
}

std::string FailureText(const std::exception& error) {
    const TFailure failure = Classify(error);
    // Only a failed port is wrapped as a lost connection; an ended call or a silent unit returns
    // its words unwrapped.
    if (failure.PortFailed)
        return "соединение с устройством потеряно (" + failure.Words + ")";
    return failure.Words;
}

bool PortFailedBy(const std::exception& error) {
    return Classify(error).PortFailed;
}

bool ConnectionLostBy(const std::exception& error) {
    const TFailure failure = Classify(error);
    // Any one of the three flags means the connection is gone; a file or conversion failure sets
    // none of them.
    return failure.PortFailed || failure.CallEnded || failure.UnitSilent;
}

std::string ConnectionLostText(const std::exception& error) {
    // A silent unit gets the full advice text instead of its short words. Any other error keeps
    // its words in lower case after the colon.
    if (Classify(error).UnitSilent)
        return UnitSilentText;
    return Stopped("Соединение с устройством потеряно: " + FailureWords(error));
}
