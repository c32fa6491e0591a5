#include "app/history/HistoryRead.h"

#include "device/HistoryRecord.h"
#include "platform/rtl/Strings.h"

namespace {

std::string Block(const THistoryRead& read) {
    return "RID с " + IntToHex(read.First, 4) + " по " + IntToHex(read.Last, 4);
}

} // namespace

std::string HistoryReadAccount(const THistoryRead& read) {
    using TOutcome = THistoryRead::TOutcome;
    switch (read.Outcome) {
    case TOutcome::Empty:
        return "Записей истории в устройстве нет";
    case TOutcome::Shown:
        return "Прочитано и показано записей истории: " + std::to_string(read.Rows) + " (" +
               Block(read) + ")";
    case TOutcome::Oldest:
        return "Показаны самые старые записи истории (" + Block(read) +
               "): более ранних записей в устройстве нет";
    case TOutcome::Newest:
        return "Показаны самые новые записи истории (" + Block(read) +
               "): более поздних записей в устройстве нет";
    case TOutcome::NotRead:
    case TOutcome::Failed:
        break;
    }
    return "Записи истории не прочитаны";
}

std::string HistoryFailureText(const THistoryFailure& failure) {
    using TKind = THistoryFailure::TKind;
    std::string why;
    switch (failure.Kind) {
    case TKind::Pointer:
        why = "устройство не сообщило указатель записи истории (point)";
        break;
    case TKind::PointerOutside:
        why = "устройство сообщило указатель записи истории вне кольца записей (point " +
              IntToHex(failure.Pointer, 4) + ")";
        break;
    case TKind::LastSlot:
        why = "устройство не прислало запись RID " + IntToHex(THistoryRecord::WrapIndex, 4) +
              ", по которой видно, заполнялось ли кольцо записей истории";
        break;
    case TKind::Records:
        why = failure.First == failure.Last
                  ? "устройство не прислало запись RID " + IntToHex(failure.First, 4)
                  : "устройство не прислало записи RID с " + IntToHex(failure.First, 4) + " по " +
                        IntToHex(failure.Last, 4);
        break;
    case TKind::None:
        return "Записи истории не прочитаны. Повторите чтение.";
    }
    return "Записи истории не прочитаны: " + why + ". Повторите чтение.";
}
