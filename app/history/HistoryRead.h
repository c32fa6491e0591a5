#pragma once
// What a read of the history (the page, "Назад" or "Вперёд") read from the unit and what the list
// shows after it, and the words that tell it at the end of a stopped read.

#include <string>
#include <utility>
#include <vector>

// Why a read of the history failed: the request that brought nothing to show.
struct THistoryFailure {
    enum class TKind {
        None,
        Pointer,        // the write pointer was not read
        PointerOutside, // the unit gave a pointer outside the ring (Pointer)
        LastSlot,       // the last slot, which tells whether the ring has wrapped, was not read
        Records,        // the records First..Last (in ring order) did not come
    };
    TKind Kind = TKind::None;
    int Pointer = -1;
    int First = -1;
    int Last = -1;
};

struct THistoryRead {
    enum class TOutcome {
        NotRead, // nothing read (yet, or the read was cut short)
        Failed,  // a request failed: nothing is shown
        Empty,   // the unit holds no record: the list is empty
        Shown,   // the block First..Last was read and is shown
        Oldest,  // "Назад" from the oldest block: nothing new read, the block stays shown
        Newest,  // "Вперёд" from the newest block: the same
    };
    TOutcome Outcome = TOutcome::NotRead;
    // The shown block in ring order (Shown, Oldest, Newest), and the rows read and shown (Shown).
    int First = -1;
    int Last = -1;
    int Rows = 0;
    // The records of the shown block the unit did not send (Shown), as runs (first, last) in
    // ring order: a read that is not whole. They are asked again on the next read.
    std::vector<std::pair<int, int>> Missing;
    // Why it failed (Failed).
    THistoryFailure Failure;
};

// In Russian, the records by their RID as the list shows them: "Прочитано и показано записей
// истории: 32 (RID с 01D4 по 01F3)"; "Записи истории не прочитаны"; ...
std::string HistoryReadAccount(const THistoryRead& read);

// In Russian, a failed read and why, as the log, the read label's hint and the box tell it:
// "Записи истории не прочитаны: устройство не прислало записи RID с 0044 по 0063. Повторите
// чтение."
std::string HistoryFailureText(const THistoryFailure& failure);

// In Russian, the records of a read that came damaged on the line (`indexes`, in ring order), for
// the log: "Записи истории RID 0014, 0019 пришли повреждёнными (помехи на линии связи): в списке
// они показаны так, как пришли, а не так, как их хранит устройство; при следующем чтении они будут
// запрошены снова."
std::string HistoryDamagedText(const std::vector<int>& indexes);

// What the log, the read label's hint and the box tell of a read: a failed one as
// HistoryFailureText, one that is not whole with the records missing ("Записи истории прочитаны
// не полностью: устройство не прислало записи RID с 0054 по 0063 (показано записей: 16 из 32).
// Повторите чтение: недостающие записи будут запрошены снова."); empty for any other.
std::string HistoryToldText(const THistoryRead& read);
