#pragma once
// What the GPS page's commands need of the connection and of the page, as two narrow
// interfaces: the controller and the page implement them, tests hand in small doubles.

#include "platform/rtl/DateTime.h"

#include <exception>
#include <functional>
#include <string>
#include <vector>

class TControl;
class TDevQuorvan;
class TOutArray;

// The connection, used on the worker thread.
class TGpsHost {
public:
    virtual ~TGpsHost() = default;

    virtual TDevQuorvan& Dev() = 0;
    virtual TOutArray& Queue() = 0;
    virtual void DisableMainControls() = 0;
    virtual void EnableMainControls() = 0;
    // The present moment in UTC, which gives the receiver its GPS time when a file is loaded.
    virtual TDateTime NowUtc() = 0;
    // Runs `step` on the user-interface thread, after everything queued before it has been
    // applied, and waits for it.
    virtual void OnUserInterface(const std::function<void()>& step) = 0;
    // Adds a time-stamped line to the log.
    virtual void Log(const std::string& text) = 0;
    // What went wrong, in the engineer's words (a file that cannot be read or written).
    virtual std::string ErrorWords(const std::exception& error) = 0;
    // True when `error` is the stop of the running transfer (the engineer's, or the window
    // letting go of the connection), raised by the request gate between two frames.
    virtual bool StoppedBy(const std::exception& error) = 0;
    // When `error` lost the connection (the cable pulled, the port gone, the call ended), the
    // words of it ("соединение с устройством потеряно (…)"): the transfer's end tells it with
    // what the transfer did, and the connection's end adds no box of its own. Empty otherwise.
    virtual std::string LostConnectionWords(const std::exception& error) = 0;
};

// The file names the operator chose, taken on the user-interface thread.
struct TGpsFileNames {
    std::string Save;
    std::string Load;
};

// The GPS page.
class TGpsView {
public:
    virtual ~TGpsView() = default;

    // The controls that a running transfer disables (the two transfer buttons and the two file
    // pickers) and the two outcome labels (after reading, after loading).
    virtual std::vector<TControl*> TransferControls() = 0;
    // The two file-name edits, which a running transfer disables too, so that the names they show
    // are the files the transfer uses.
    virtual std::vector<TControl*> FileNameEdits() = 0;
    virtual TControl* SaveMark() = 0;
    virtual TControl* LoadMark() = 0;
    // User-interface thread only: the transfers hand this call over (OnUserInterface).
    virtual TGpsFileNames FileNames() = 0;
};
