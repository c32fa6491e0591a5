#pragma once
// The controller's history commands, run on the worker thread: reading the page (the 32 records
// before the unit's write pointer), paging back and forward, erasing the history and reading or
// writing the unsent-record pointer. Rows reach the list through the output queue, newest
// record on top. A command starts with one hand-over to the user-interface thread, after what
// was queued before has been applied: it takes what the page shows and what the operator set on
// it, and clears the list (so that no row of an earlier command can land in the new block) when
// the command will show a new block.

#include "app/history/DevHistorySource.h"
#include "app/history/HistoryHost.h"
#include "app/history/HistoryPaging.h"

#include <functional>
#include <string>
#include <vector>

class THistoryOperations {
public:
    // Records come from the host's command object through its record cache.
    THistoryOperations(THistoryHost& host, THistoryView& view);
    // Records come from Source (not owned), which must outlive the operations.
    THistoryOperations(THistoryHost& host, THistoryView& view, THistorySource& source);

    // The page's reader: the write pointer, then the block before it. A failed pointer read,
    // a pointer outside the ring or a failed block read shows nothing, marks the page's read
    // label red with the reason as its hint and logs it (the host tells it at the command's end,
    // from what NoteRead gave it). Run inside the controller's page read (which disables the
    // main controls).
    // This read, Back and Forward each tell the host what they read and show (NoteRead).
    void ReadHistoryPage();
    // Each disables the main controls while it runs. The list is cleared only when a new block
    // is to be shown (or the read failed): at the oldest or newest record of a ring that has not
    // wrapped the block stays shown, and a log line and a message box say that no older (newer)
    // records exist (the box only when no stop was asked: the stopped read's end says it). With
    // no block shown on this connection (or since an erase) each clears the list and reads
    // nothing.
    void HistoryBack();
    void HistoryForward();
    // Erases the unit's history. When the unit confirms, the list is cleared and nothing counts
    // as shown any more; when it refuses or does not answer, the records shown stay, and the read
    // label turns red with the reason as its hint, told in the log and a message box.
    void EraseHistory();
    // Writes the pointer the operator typed, or reads the unit's into the edit when none was.
    void HistoryPointer();

    const THistoryPaging& Paging() const { return paging_; }

    // The log line of a pointer that could not be written.
    static const char* const PointerWriteError;
    // What Back from the oldest block and Forward from the newest say.
    static const char* const OldestShownText;
    static const char* const NewestShownText;
    // What a refused erase and an unanswered one say.
    static const char* const EraseRefusedText;
    static const char* const EraseUnansweredText;

private:
    // On the user-interface thread: clears the list when asked, and takes the page's state.
    THistoryViewState Begin(bool clearList);
    // Shows a step's lines and marks the read label by its outcome.
    void Show(const THistoryPaging::TStep& step, const THistoryViewState& state);
    // Back or Forward, with the main controls off: the list cleared and the new block `move`
    // gives shown, or the end reached told.
    void Page(const std::function<THistoryPaging::TStep()>& move);
    void AddRows(const std::vector<std::string>& lines, const THistoryViewState& state);
    // Queues the read label's colour and hint (empty when the outcome has no reason to give).
    void Mark(bool ok, const std::string& reason);
    // What `step` read and what is shown after it.
    THistoryRead ReadOf(const THistoryPaging::TStep& step) const;

    THistoryHost& host_;
    THistoryView& view_;
    TDevHistorySource devSource_;
    THistoryPaging paging_;
};
