#include "app/history/HistoryOperations.h"

#include "app/history/HistoryHost.h"
#include "app/history/HistoryRow.h"
#include "app/queue/OutArray.h"
#include "device/DevQuorvan.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <functional>
#include <memory>

namespace {

// Keeps the main controls disabled while a command runs, whatever it raises.
class TMainControlsOff {
public:
    explicit TMainControlsOff(THistoryHost& host) : host_(host) { host_.DisableMainControls(); }
    ~TMainControlsOff() { host_.EnableMainControls(); }
    TMainControlsOff(const TMainControlsOff&) = delete;
    TMainControlsOff& operator=(const TMainControlsOff&) = delete;

private:
    THistoryHost& host_;
};

} // namespace

const char* const THistoryOperations::PointerWriteError =
    "Ошибка при записи указателя не переданной истории!";

THistoryOperations::THistoryOperations(THistoryHost& host, THistoryView& view)
    : THistoryOperations(host, view, devSource_) {}

THistoryOperations::THistoryOperations(THistoryHost& host, THistoryView& view,
                                       THistorySource& source)
    : host_(host), view_(view), devSource_(host.Dev()), paging_(source) {}

THistoryViewState THistoryOperations::Begin(bool clearList) {
    THistoryViewState state;
    host_.OnUserInterface([&] {
        if (clearList) {
            view_.ClearList();
        }
        state = view_.State();
    });
    return state;
}

const char* const THistoryOperations::OldestShownText =
    "Показаны самые старые записи истории: более ранних записей в устройстве нет.";
const char* const THistoryOperations::NewestShownText =
    "Показаны самые новые записи истории: более поздних записей в устройстве нет.";

const char* const THistoryOperations::EraseRefusedText =
    "История не стёрта: устройство отклонило команду стирания. Записи истории в устройстве "
    "сохранены.";
const char* const THistoryOperations::EraseUnansweredText =
    "История, возможно, не стёрта: устройство не ответило на команду стирания. Прочитайте "
    "страницу истории, чтобы увидеть, что хранит устройство.";

void THistoryOperations::ReadHistoryPage() {
    const THistoryViewState state = Begin(true);
    const THistoryPaging::TStep step = paging_.ReadPage();
    Show(step, state);
    host_.NoteRead(ReadOf(step));
}

void THistoryOperations::HistoryBack() {
    Page([this] { return paging_.Back(); });
}

void THistoryOperations::HistoryForward() {
    Page([this] { return paging_.Forward(); });
}

void THistoryOperations::Page(const std::function<THistoryPaging::TStep()>& move) {
    const char* told = nullptr;
    {
        TMainControlsOff off(host_);
        const THistoryViewState state = Begin(false);
        const THistoryPaging::TStep step = move();
        if (step.Idle) {
            // Nothing shown on this connection (or since the erase): nothing to page from, and
            // nothing read.
            host_.OnUserInterface([&] { view_.ClearList(); });
            return;
        }
        if (step.Edge == THistoryPaging::TEdge::None) {
            host_.OnUserInterface([&] { view_.ClearList(); });
            Show(step, state);
            host_.NoteRead(ReadOf(step));
            return;
        }
        // The block shown already holds the end of the history: it stays, and the engineer is
        // told why nothing changed.
        told = step.Edge == THistoryPaging::TEdge::Oldest ? OldestShownText : NewestShownText;
        host_.Log(told);
        host_.NoteRead(ReadOf(step));
    }
    // After the controls are back, so that the window behind the box is not left greyed. A
    // stopped read's end tells it in its own box.
    if (!host_.StopAsked())
        host_.Queue().PutMessage(told);
}

THistoryRead THistoryOperations::ReadOf(const THistoryPaging::TStep& step) const {
    using TOutcome = THistoryRead::TOutcome;
    THistoryRead read;
    read.First = paging_.FirstShown();
    read.Last = paging_.LastShown();
    if (!step.Ok) {
        read.Outcome = TOutcome::Failed;
        read.Failure = step.Failure;
    } else if (step.Edge != THistoryPaging::TEdge::None)
        read.Outcome =
            step.Edge == THistoryPaging::TEdge::Oldest ? TOutcome::Oldest : TOutcome::Newest;
    else if (step.Lines.empty())
        read.Outcome = TOutcome::Empty;
    else
        read.Outcome = TOutcome::Shown;
    if (read.Outcome == TOutcome::Shown) {
        read.Rows = static_cast<int>(step.Lines.size());
        read.Missing = step.Missing;
    }
    return read;
}

void THistoryOperations::EraseHistory() {
    const char* told = nullptr;
    {
        TMainControlsOff off(host_);
        bool erased = false;
        const bool answered = host_.Answered([&] { erased = host_.Dev().EraseHistory(); });
        if (erased) {
            // The unit holds no record now: the empty list is what it holds.
            host_.OnUserInterface([&] { view_.ClearList(); });
            paging_.Reset();
            Mark(true, {});
            return;
        }
        // The records shown stay: the unit still holds them (or may, when it did not answer).
        told = answered ? EraseRefusedText : EraseUnansweredText;
        host_.Log(told);
        Mark(false, told);
    }
    // After the controls are back, so that the window behind the box is not left greyed.
    host_.Queue().PutMessage(told);
}

void THistoryOperations::HistoryPointer() {
    const std::string text = Begin(false).PointerText;
    if (text.empty()) {
        std::string value;
        if (host_.Dev().GetNsPoint(value)) {
            host_.Queue().PutControlText(view_.PointerEdit(), value);
        }
        return;
    }
    int32_t pointer = 0;
    if (!TryStrToInt("$" + text, pointer) || pointer < 0 || pointer > THistoryPaging::LastIndex ||
        !host_.Dev().SetNsPoint(IntToHex(pointer, 4))) {
        host_.Log(PointerWriteError);
    }
}

void THistoryOperations::Show(const THistoryPaging::TStep& step, const THistoryViewState& state) {
    if (step.Ok)
        AddRows(step.Lines, state);
    // A record damaged on the line is shown as it came: the log says it is not the unit's.
    if (step.Ok && !step.Damaged.empty())
        host_.Log(HistoryDamagedText(step.Damaged));
    // A failed read shows nothing of the unit's, one that is not whole shows what came: the
    // label and the log say why (the command's end tells it in a box).
    const std::string told = HistoryToldText(ReadOf(step));
    Mark(told.empty(), told);
    if (!told.empty())
        host_.Log(told);
}

void THistoryOperations::Mark(bool ok, const std::string& reason) {
    if (TControl* mark = view_.ReadMark()) {
        host_.Queue().PutControlColor(mark, ok ? clBlue : clRed);
        // An earlier failure's reason is not this outcome's.
        host_.ShowLabelHint(mark, reason);
    }
}

void THistoryOperations::AddRows(const std::vector<std::string>& lines,
                                 const THistoryViewState& state) {
    THistoryRowOptions options;
    options.Shell = host_.Shell();
    options.Build = host_.Build();
    options.Columns = state.Columns;
    options.DegreesFormat = state.DegreesFormat;
    options.ThisYear = CurrentYear();
    // Newest record on top: the lines come in ring order.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        THistoryRow row = HistoryRow(*line, options);
        if (row.Forget && row.ForgetIndex >= 0) {
            host_.Dev().ForgetHistoryRecord(row.ForgetIndex);
        }
        auto subItems = std::make_unique<TStringList>();
        subItems->AddStrings(row.SubItems);
        host_.Queue().PutListRow(view_.List(), row.Caption, std::move(subItems));
    }
}
