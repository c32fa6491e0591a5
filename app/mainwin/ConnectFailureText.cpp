#include "app/mainwin/ConnectFailureText.h"

namespace {

const char* const kCheckUnit = "Проверьте номер телефона устройства, что устройство включено и "
                               "находится в зоне действия сети GSM, и подключитесь снова.";
const char* const kCheckSignal = "Подключитесь снова. Если связь снова прервётся, проверьте "
                                 "уровень сигнала сети GSM у устройства и у модема.";

// What to do after a call that did not stand, by what the modem said.
std::string DialAdvice(const std::optional<TModemFailure>& modem) {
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
    case TModemFailure::NoCarrier:
        break;
    }
    return kCheckUnit;
}

std::string Words(const TConnectFailure& failure) {
    return failure.ModemWords.empty() ? std::string() : "\n" + failure.ModemWords;
}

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
    case TConnectFailureKind::DialFailed:
        return "Не удалось дозвониться до устройства (номер " + failure.Phone + ")." +
               Words(failure) + "\n\n" + DialAdvice(failure.Modem);
    case TConnectFailureKind::CallLost:
        return "Связь с устройством прервалась во время подключения (номер " + failure.Phone +
               ")." + Words(failure) + "\n\n" + kCheckSignal;
    }
    return {};
}
