#pragma once
// The GPS page's commands, run on the worker thread: reading the receiver's clock, almanac and
// ephemeris through the unit into an aiding file, and loading such a file back into the
// receiver. The sequences themselves are the device layer's (TGpsAidingFile): the pass-through
// is always closed again, and a save without a clock reading writes nothing and fails.
//
// While a transfer runs the main controls and the page's transfer controls are disabled and the
// outcome label shows no outcome (an earlier transfer's blue is not this one's); at the end it
// turns blue or red; the controls come back even when the transfer raises. The file names are read
// on the user-interface thread when the command starts.
//
// A file is checked whole before anything is sent: a damaged one reaches neither the pass-through
// nor the receiver. Why a load did not go through whole (the file's fault and its line, a refused
// pass-through, a file without ephemeris) is logged and given as the red label's hint; a load that
// sent nothing is also told in a message box.

#include <string>

class TGpsHost;
class TGpsView;

class TGpsOperations {
public:
    TGpsOperations(TGpsHost& host, TGpsView& view) : host_(host), view_(view) {}

    // Into the file named for saving; the save label turns blue when the clock, the whole
    // almanac and the ephemeris were read and the file was written.
    void SaveAlmanac();
    // From the file named for loading; the load label turns blue when both the almanac and the
    // ephemeris were written into the receiver.
    void LoadAlmanac();

private:
    // What a transfer did: whether it went through whole, why not, and whether to tell it in a
    // message box.
    struct TOutcome {
        bool Ok = false;
        std::string Reason;
        bool Tell = false;
    };
    template <typename TTransfer> void Run(bool saving, TTransfer transfer);
    // The transfer with its controls off and its label set; what to tell in a box, if anything.
    template <typename TTransfer> std::string Transfer(bool saving, TTransfer transfer);

    TGpsHost& host_;
    TGpsView& view_;
};
