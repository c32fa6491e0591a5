/*
 * Builds the Russian texts that report a history read: what the list shows after it, why it
 * failed, which records came damaged, and what the log, hint and box tell. Indexes are written as
 * four hexadecimal digits, and runs are counted forward round the ring, so a run may pass the last
 * slot and go on at 0. RecordRunsWords names records in the same form for all of these texts.
 */
#include "app/history/HistoryRead.h"

#include "device/HistoryRecord.h"
#include "platform/rtl/Strings.h"

namespace {

std::string Block(const THistoryRead& read) {
    return "RID с " + IntToHex(read.First, 4) + " по " + IntToHex(read.Last, 4);
}

// Counts a run forward round the ring: (0054, 0063) gives 0x63 - 0x54 + 1 = 16. A run whose last
// index lies below its first adds the ring size before the modulo.
int RunLength(const std::pair<int, int>& run) {
    return (run.second - run.first + THistoryRecord::RingSize) % THistoryRecord::RingSize + 1;
}

// "запись RID 0045", "записи RID с 0054 по 0063", "записи RID 0045, с 0054 по 0063".
std::string RecordRunsWords(const std::vector<std::pair<int, int>>& runs) {
    // The count is of records, not runs, so the singular is chosen only when exactly one record is
    // named.
    int count = 0;
    std::string list;
    for (const auto& run : runs) {
        count += RunLength(run);
        list += (list.empty() ? "" : ", ") +
                (run.first == run.second
                     ? IntToHex(run.first, 4)
                     : "с " + IntToHex(run.first, 4) + " по " + IntToHex(run.second, 4));
    }
    return (count == 1 ? "запись RID " : "записи RID ") + list;
}

int BlockLength(const THistoryRead& read) {
    return RunLength({read.First, read.Last});
}

} // namespace

std::string HistoryReadAccount(const THistoryRead& read) {
    using TOutcome = THistoryRead::TOutcome;
    switch (read.Outcome) {
    case TOutcome::Empty:
        return "Записей истории в устройстве нет";
    case TOutcome::Shown:
        // Both the rows and the block's length are given; the length is counted from First to Last
        // round the ring.
        if (!read.Missing.empty())
            return "Прочитано и показано записей истории: " + std::to_string(read.Rows) + " из " +
                   std::to_string(BlockLength(read)) + " (" + Block(read) +
                   "; не прислано устройством: " + RecordRunsWords(read.Missing) + ")";
        return "Прочитано и показано записей истории: " + std::to_string(read.Rows) + " (" +
               Block(read) + ")";
    case TOutcome::Oldest:
        return "Показаны самые старые записи истории (" + Block(read) +
               "): более ранних записей в устройстве нет";
    case TOutcome::Newest:
        return "Показаны самые новые записи истории (" + Block(read) +
               "): более поздних записей в устройстве нет";
    // Not read and failed share this bare text; the reason for a failure is given by
    // HistoryFailureText.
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
        why = "устройство не прислало " + RecordRunsWords({{failure.First, failure.Last}});
        break;
    case TKind::None:
        return "Записи истории не прочитаны. Повторите чтение.";
    }
    return "Записи истории не прочитаны: " + why + ". Повторите чтение.";
}

std::string HistoryDamagedText(const std::vector<int>& indexes) {
    std::vector<std::pair<int, int>> runs;
    for (const int index : indexes) {
        // An index one past the run's end, round the ring, joins the run; any other index opens a
        // new one, so 0x14, 0x15, 0x19 give (0014, 0015) and (0019, 0019).
        if (!runs.empty() && (runs.back().second + 1) % THistoryRecord::RingSize == index)
            runs.back().second = index;
        else
            runs.emplace_back(index, index);
    }
    // "записи RID 0014, 0019" after the capital.
    const std::string records = RecordRunsWords(runs).substr(std::string("з").size());
    // The lower-case letter that RecordRunsWords starts with was cut off by its byte length, and
    // "З" goes back in front; the verb follows the count of indexes.
    if (indexes.size() == 1)
        return "З" + records +
               " пришла повреждённой (помехи на линии связи): в списке она показана так, как "
               "пришла, а не так, как её хранит устройство; при следующем чтении она будет "
               "запрошена снова.";
    return "З" + records +
           " пришли повреждёнными (помехи на линии связи): в списке они показаны так, как "
           "пришли, а не так, как их хранит устройство; при следующем чтении они будут запрошены "
           "снова.";
}

std::string HistoryToldText(const THistoryRead& read) {
    using TOutcome = THistoryRead::TOutcome;
    if (read.Outcome == TOutcome::Failed)
        return HistoryFailureText(read.Failure);
    if (read.Outcome != TOutcome::Shown || read.Missing.empty())
        return {};
    return "Записи истории прочитаны не полностью: устройство не прислало " +
           RecordRunsWords(read.Missing) + " (показано записей: " + std::to_string(read.Rows) +
           " из " + std::to_string(BlockLength(read)) +
           "). Повторите чтение: недостающие записи будут запрошены снова.";
}
