/*
 * Sets up the test process and implements the bench that runs the history operations against the
 * simulated unit. A global test environment fixes the time zone at three hours east of UTC and
 * registers the standard controls before any test. The bench builds a fake host that writes into
 * its own output queue, then the history operations over that host and the fake view. Each Take
 * method first drains the whole queue, sorting rows, read-label colours, pointer-edit texts and
 * message texts into separate buffers and running step elements as they come. It then moves out
 * the one buffer it was asked for.
 */
#include "tests/app/history/HistoryTestSupport.h"

#include "tests/app/support/AppTestEnvironment.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"
#include "platform/stdctrls/Registration.h"

#include <cstdlib>
#include <ctime>

namespace {

// Record dates are shown in local time: a zone three hours east of UTC without daylight saving.
[[maybe_unused]] ::testing::Environment* const kApplication = ::testing::AddGlobalTestEnvironment(
    new apptest::ApplicationEnvironment("app-history-fonts", [] {
        ::setenv("TZ", "Etc/GMT-3", 1);
        ::tzset();
        RegisterStdControls();
    }));

} // namespace

namespace histtest {

std::string ReadLine(int first, int last) {
    return "+read" + IntToHex(first, 4) + IntToHex(last, 4);
}

// host_ is given queue_ while being built; this works only because queue_ is declared before host_
// and so is constructed first.
THistoryBench::THistoryBench() : host_(Dev(), Port(), queue_) {
    ops_ = std::make_unique<THistoryOperations>(host_, view_);
}

THistoryBench::~THistoryBench() {
    // Runs before any member is destroyed, so ops_, host_ and queue_ still exist while Close
    // works.
    Close();
}

void THistoryBench::Drain() {
    TOutElement* element = nullptr;
    while (queue_.Take(element) != okNone) {
        if (auto* row = dynamic_cast<TFullListOut*>(element)) {
            TRow r{row->Caption, {}};
            for (int i = 0; i < row->SubItems->Count(); ++i) {
                r.SubItems.push_back((*row->SubItems)[i]);
            }
            rows_.push_back(std::move(r));
        } else if (auto* step = dynamic_cast<TStepOut*>(element)) {
            step->Step(); // the read label's hint
        } else if (auto* message = dynamic_cast<TMsgOut*>(element)) {
            messages_.push_back(message->Text);
        } else if (auto* value = dynamic_cast<TControlOut*>(element)) {
            // Only colour changes of the read label and value changes of the pointer edit are
            // kept; every other control output is dropped.
            if (value->Kind == okControlColor && value->Control == view_.ReadMark()) {
                marks_.push_back(value->Text);
            } else if (value->Kind == okControlValue && value->Control == view_.PointerEdit()) {
                pointerTexts_.push_back(value->Text);
            }
        }
    }
}

std::vector<TRow> THistoryBench::TakeRows() {
    Drain();
    return std::move(rows_);
}

std::vector<std::string> THistoryBench::TakeMarks() {
    Drain();
    return std::move(marks_);
}

std::vector<std::string> THistoryBench::TakeMessages() {
    Drain();
    return std::move(messages_);
}

std::vector<std::string> THistoryBench::TakePointerTexts() {
    Drain();
    return std::move(pointerTexts_);
}

std::vector<int> THistoryBench::Indexes(const std::vector<TRow>& rows) {
    std::vector<int> indexes;
    for (const auto& row : rows) {
        // The caption is parsed as hex through the "$" prefix, so "FFCA" gives 65482.
        indexes.push_back(StrToInt("$" + row.Caption));
    }
    return indexes;
}

} // namespace histtest
