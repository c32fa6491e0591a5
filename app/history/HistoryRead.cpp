#include "app/history/HistoryRead.h"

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
