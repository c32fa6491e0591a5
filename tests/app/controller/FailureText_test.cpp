// The operator's words for a failure come from its kind and typed fields: a port or a file the
// system refused (each kind of refusal with its own words and the port's or file's name), a port
// operation, the modem's own texts, a value that does not convert; one dispatch serves the end
// of an exchange, a lost connection, a message box and the log.

#include "app/controller/FailureText.h"
#include "device/DeviceError.h"
#include "device/ModemWorker.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SystemError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>

namespace {

template <class E, class... TArgs>
std::exception_ptr SystemError(int code, TSystemObject object, const std::string& name,
                               TArgs&&... args) {
    return std::make_exception_ptr(
        ESystemFailed<E>(TSystemFailure(code, object, name), std::forward<TArgs>(args)...));
}

// Runs `check` on the error held by `error`.
template <class F> void With(const std::exception_ptr& error, F check) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        check(e);
    }
}

} // namespace

TEST(FailureText, WordsComeFromTheKindAndNameThePortOrFile) {
    struct Case {
        const char* name;
        std::exception_ptr error;
        std::string words;
        bool portFailed;
        bool connectionLost;
    };
    const Case cases[] = {
        {"busy port",
         SystemError<EDeviceError>(EBUSY, TSystemObject::Port, "COM1", "Cannot open device COM1",
                                   DEVICE_OPENFAILED),
         "порт COM1 занят другой программой", true, true},
        {"missing port",
         SystemError<EDeviceError>(ENOENT, TSystemObject::Port, "COM77", "Cannot open device",
                                   DEVICE_OPENFAILED),
         "порт COM77 не найден: проверьте, что кабель или переходник подключён", true, true},
        {"port without permission",
         SystemError<EDeviceError>(EACCES, TSystemObject::Port, "COM3", "Cannot open device",
                                   DEVICE_OPENFAILED),
         "нет прав на доступ к порту COM3: пользователь должен входить в группу dialout", true,
         true},
        {"unplugged while reading",
         SystemError<EDeviceError>(EIO, TSystemObject::Port, "COM9", "Unable to read from port.",
                                   DEVICE_READFAILED),
         "устройство на порту COM9 отключено или не отвечает", true, true},
        {"closed port",
         std::make_exception_ptr(EDeviceError(LoadResString(&sDeviceNotOpen), DEVICE_NOTOPEN)),
         "порт закрыт", true, true},
        {"modem",
         std::make_exception_ptr(
             TModemException(TModemFailure::TooManyErrors, "Модем не отвечает.")),
         "Модем не отвечает.", false, true},
        {"value", std::make_exception_ptr(EConvertError("'x' is not a valid integer value")),
         "значение на странице не может быть передано устройству", false, false},
        {"read-only folder",
         SystemError<EIniFileException>(EROFS, TSystemObject::Folder, "/mnt/ro",
                                        "Unable to write to /mnt/ro/s.ini"),
         "папка «/mnt/ro» находится на диске, открытом только для чтения", false, false},
        {"folder without permission",
         SystemError<EInOutError>(EACCES, TSystemObject::Folder, "/opt/q4", "Cannot write file"),
         "нет прав на запись в папку «/opt/q4»", false, false},
        {"full disk",
         SystemError<EInOutError>(ENOSPC, TSystemObject::File, "/home/s.ini", "Cannot write file"),
         "на диске нет места для файла «/home/s.ini»", false, false},
        {"unnamed", SystemError<EOSError>(EPERM, TSystemObject::Unnamed, "", "System Error."),
         "нет прав на это действие", false, false},
        {"other number",
         SystemError<EInOutError>(EINVAL, TSystemObject::File, "/x", "Cannot write file"),
         "системная ошибка 22 при работе с файлом «/x»", false, false},
        {"no known kind", std::make_exception_ptr(std::runtime_error("boom")), UnknownFailureText,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        With(c.error, [&](const std::exception& e) {
            EXPECT_EQ(FailureWords(e), c.words);
            EXPECT_EQ(PortFailedBy(e), c.portFailed);
            EXPECT_EQ(ConnectionLostBy(e), c.connectionLost);
            // The machine's message never reaches the operator's words.
            if (c.words != e.what()) {
                EXPECT_EQ(FailureWords(e).find(e.what()), std::string::npos);
            }
        });
    }
}

TEST(FailureText, OneDispatchServesTheRunTheLostConnectionTheBoxAndTheLog) {
    const std::exception_ptr busy = SystemError<EDeviceError>(
        EBUSY, TSystemObject::Port, "COM1", "Cannot open device COM1", DEVICE_OPENFAILED);
    With(busy, [](const std::exception& e) {
        EXPECT_EQ(FailureText(e), "соединение с устройством потеряно (порт COM1 занят другой "
                                  "программой)");
        EXPECT_EQ(ConnectionLostText(e),
                  "Соединение с устройством потеряно: порт COM1 занят другой программой.");
        EXPECT_EQ(FailureSentence(e), "Порт COM1 занят другой программой.");
        EXPECT_EQ(ErrorBoxText(e), "Порт COM1 занят другой программой.");
        // The log keeps the machine's text after the operator's words.
        EXPECT_EQ(FailureLogText(e), "порт COM1 занят другой программой [Cannot open device COM1]");
    });
    With(SystemError<EInOutError>(ENOSPC, TSystemObject::File, "/s.ini", "Cannot write file"),
         [](const std::exception& e) {
             EXPECT_EQ(FailureText(e), "на диске нет места для файла «/s.ini»");
             EXPECT_EQ(FailureSentence(e), "На диске нет места для файла «/s.ini».");
         });
    // A modem's text is the operator's already; it keeps its own stop.
    With(std::make_exception_ptr(TModemException(TModemFailure::Disconnect, "ОШИБКА! Нет связи!")),
         [](const std::exception& e) {
             EXPECT_EQ(ConnectionLostText(e),
                       "Соединение с устройством потеряно: ОШИБКА! Нет связи!");
             EXPECT_EQ(FailureLogText(e), "ОШИБКА! Нет связи!");
         });
    // An error of no known kind has only its own text for a box or the log.
    With(std::make_exception_ptr(std::runtime_error("boom")), [](const std::exception& e) {
        EXPECT_EQ(FailureText(e), UnknownFailureText);
        EXPECT_EQ(ErrorBoxText(e), "boom.");
        EXPECT_EQ(FailureLogText(e), "boom");
    });
}
