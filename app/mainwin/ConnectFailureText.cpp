/*
 * Turns a TConnectFailure into the Russian text of the connect error box: first what went wrong,
 * then, after a blank line, what to do. The advice depends on the kind of failure. DialAdvice
 * picks it by the modem's result, SilentAdvice by whether the link is a modem call or a cable
 * port, and Words adds the modem's own reply on its own line when there is one. Detail means
 * different things by kind: the unit's answer for the version and flash checks, the request name
 * for the first read, and a ready phrase for a failed line.
 */
#include "app/mainwin/ConnectFailureText.h"

#include "app/controller/UnitAnswer.h"
#include "platform/rtl/Strings.h"

namespace {

const char* const kCheckUnit = "Проверьте номер телефона устройства, что устройство включено и "
                               "находится в зоне действия сети GSM, и подключитесь снова.";
const char* const kCheckSignal = "Подключитесь снова. Если связь снова прервётся, проверьте "
                                 "уровень сигнала сети GSM у устройства и у модема.";

// What to do after a call that did not stand, by what the modem said.
std::string DialAdvice(const std::optional<TModemFailure>& modem) {
    // With no modem result at all, the text gets the general check of the unit and the network.
    if (!modem)
        return std::string("Модем не сообщил о соединении. ") + kCheckUnit;
    switch (*modem) {
    case TModemFailure::Busy:
        return "Номер устройства занят. Подождите несколько минут и подключитесь снова.";
    case TModemFailure::NoAnswer:
        return "Устройство не ответило на вызов. Проверьте, что оно включено и находится в "
               "зоне действия сети GSM, и подключитесь снова.";
    case TModemFailure::NoDialtone:
        return "У модема нет связи с сетью. Проверьте SIM-карту и антенну модема и подключитесь "
               "снова.";
    case TModemFailure::Disconnect:
        return kCheckSignal;
    case TModemFailure::TooManyErrors:
        return "Модем отвечает ошибками на команды. Проверьте модем (питание, SIM-карту) и "
               "подключитесь снова.";
    case TModemFailure::BadNumber:
        return "Исправьте номер телефона устройства в окне подключения и подключитесь снова.";
    // NoCarrier leaves the switch and gets kCheckUnit, the same advice as no modem result but
    // without the opening sentence.
    case TModemFailure::NoCarrier:
        break;
    }
    return kCheckUnit;
}

std::string Words(const TConnectFailure& failure) {
    // Empty modem words add nothing; otherwise they start a new line after the first sentence.
    return failure.ModemWords.empty() ? std::string() : "\n" + failure.ModemWords;
}

// What to check when the unit answers nothing, by the link.
std::string SilentAdvice(const TConnectFailure& failure) {
    // A set Modem means the call connected, so the phone number is named; otherwise the link is
    // the cable and the chosen port is named.
    if (failure.Modem)
        return "Модем соединился с номером " + failure.Phone +
               ", но устройство не отвечает. Проверьте, что устройство включено и находится в "
               "зоне действия сети GSM, и подключитесь снова.";
    return "Проверьте, что устройство включено (подано питание), кабель программирования "
           "вставлен в разъём устройства и в компьютер и в окне подключения выбран порт, к "
           "которому подключён кабель (выбран " +
           failure.Port +
           "), затем подключитесь снова. Если устройство только что включено, отметьте в окне "
           "подключения «Ждать готовности устройства».";
}

// The unit's answer as the box quotes it.
std::string Answer(const TConnectFailure& failure) {
    return QuotedAnswer(failure.Detail);
}

const char* const kTryAgain =
    "Подключитесь снова. Если ошибка повторится, проверьте кабель (или качество связи через "
    "модем) и питание устройства.";

} // namespace

std::string ConnectFailureMessage(const TConnectFailure& failure) {
    switch (failure.Kind) {
    case TConnectFailureKind::None:
        return {};
    case TConnectFailureKind::UnitInBootloader:
        return "Устройство не подключено: на запрос версии оно отвечает как загрузчик "
               "(«BootLdr v1.0»), а не как рабочая прошивка. Так бывает, когда перепрошивка не "
               "завершилась: устройство осталось в режиме загрузчика и не работает, пока в него "
               "не записана прошивка.";
    case TConnectFailureKind::UnitSilent:
        return "Устройство не подключено: оно не отвечает на запросы программы.\n\n" +
               SilentAdvice(failure);
    case TConnectFailureKind::SessionRefused:
        return "Устройство не подключено: оно не подтвердило команду подключения (CABLE "
               "CONNECT).\n\n" +
               std::string(kTryAgain);
    case TConnectFailureKind::VersionUnreadable:
        return "Устройство не подключено: в его ответе на запрос версии прошивки нет номера "
               "версии (" +
               Answer(failure) + ").\n\n" + kTryAgain;
    case TConnectFailureKind::VersionUnsupported:
        return "Устройство не подключено: программа не работает с его прошивкой (" +
               Answer(failure) +
               "): нужна прошивка с оболочкой 503.\n\nОбратитесь в сервисный центр.";
    case TConnectFailureKind::FlashTypeUnreadable:
        return "Устройство не подключено: не удалось определить тип его флеш-памяти (ответ на "
               "запрос typepan: " +
               Answer(failure) + ").\n\n" + kTryAgain;
    case TConnectFailureKind::FirstReadFailed:
        // A blank or whitespace-only answer means the unit said nothing; any other answer is
        // quoted as not understood.
        if (!Trim(failure.Answer).empty())
            return "Устройство не подключено: его ответ на запрос " + failure.Detail +
                   " не распознан (" + QuotedAnswer(failure.Answer) + ").\n\n" + kTryAgain;
        return "Устройство не подключено: оно не ответило на запрос " + failure.Detail + ".\n\n" +
               kTryAgain;
    case TConnectFailureKind::FirstReadRefused:
        return "Устройство не подключено: оно отклонило запрос " + failure.Detail + " (ответ " +
               QuotedAnswer(failure.Answer) +
               ").\n\nПодключитесь снова. Если устройство снова отклонит запрос, обратитесь в "
               "сервисный центр.";
    case TConnectFailureKind::LineFailed:
        // Detail here is the whole reason phrase, put after the colon as it is.
        return "Устройство не подключено: " + failure.Detail + ".";
    case TConnectFailureKind::DialFailed:
        return "Не удалось дозвониться до устройства (номер " + failure.Phone + ")." +
               Words(failure) + "\n\n" + DialAdvice(failure.ModemFailure);
    case TConnectFailureKind::CallLost:
        // A lost call gets the signal advice, the same as the modem's Disconnect result.
        return "Связь с устройством прервалась во время подключения (номер " + failure.Phone +
               ")." + Words(failure) + "\n\n" + kCheckSignal;
    }
    // Reached only by a kind value the switch has no case for; it gives an empty text, as None
    // does.
    return {};
}
