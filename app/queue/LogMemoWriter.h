#pragma once
// The log sink of the device link: every line of serial traffic goes to the log memo as a
// time-stamped line through the output queue, so the worker threads never touch the memo.
//
// A reply keeps the unit's line ends as they came (CR LF between its lines, a CR after the last),
// so a saved log holds what the unit sent, followed by the memo's own line break. A line of more
// than 4000 characters shows its first 4000 and says how long it was: the memo would take minutes
// to lay out a line of a few megabytes (a settings file's value of megabytes, logged by write
// all, stalled the window: input handled unsafely).

#include "device/LogWriter.h"

class TCustomMemo;
class TOutArray;

class TLogMemoWriter : public TLogWriter {
public:
    // Neither the memo nor the queue is owned.
    TLogMemoWriter(TCustomMemo* memo, TOutArray& queue) : memo_(memo), queue_(queue) {}
    void WriteLine(const std::string& line) override;

private:
    TCustomMemo* memo_;
    TOutArray& queue_;
};
