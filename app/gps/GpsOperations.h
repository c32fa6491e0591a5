#pragma once
// The GPS page's commands, run on the worker thread: reading the receiver's clock, almanac and
// ephemeris through the unit into an aiding file, and loading such a file back into the
// receiver. The sequences themselves are the device layer's (TGpsAidingFile): the pass-through
// is always closed again, a save without a clock reading writes nothing and fails, and a save
// that is not whole (something did not come whole, or the unit did not confirm the switch-off)
// never replaces a file of that name: the box says that the file was left as it was.
//
// While a transfer runs the main controls and the page's transfer controls and file-name edits
// are disabled and the outcome label shows no outcome (an earlier transfer's blue is not this
// one's); at the end it turns blue or red; the controls come back even when the transfer raises.
// The file names are read on the user-interface thread when the command starts, after the edits
// were disabled, so the names they show are the files the transfer uses; the log names the file
// as the transfer begins.
//
// A file that cannot be read, or holds fewer than three lines, sends nothing; a drift line of the
// wrong length opens the pass-through and writes nothing. Otherwise each write goes up to its
// first damaged line: the almanac only when all 32 of its lines are sound, in order, the
// ephemeris frame by frame up to the first line that is no sound frame, then the receiver's time.
// A load that did not write both the almanac and the ephemeris whole is red, however much of it
// went: a file whose last ephemeris line is damaged, or whose almanac lacks a satellite, is told
// with what went into the receiver and what did not. Why a transfer did not go through whole (the
// file's fault and its line, a refused pass-through, an almanac not written, ephemeris lines not
// written, a file without ephemeris, a file that could not be written, a switch-off
// "GPSACCESS_OFF" the unit did not confirm or left unanswered) is logged and given as the red
// label's hint, which names what went out as not answered when the unit stopped answering and
// says what to do about a receiver that may still be on the line.
//
// The engineer may stop a transfer between two frames (the request gate raises): the receiver is
// switched back to text and the pass-through closed on the way out (device layer), the end is
// told in the log, the hint and a message box (what went into the receiver, or that the file was
// not written; when the unit answered nothing to the switch-off, what was sent without an answer),
// and the stop is raised again so that the connection ends. A connection lost in the middle (the
// cable pulled, the port gone, the call ended) is told the same way, with why it ended, in the
// one box of the connection's end: what was sent into the receiver without an answer, what
// became of the file (an old one left as it was), and that the unit may still pass the line
// through to its receiver, "GPSACCESS_OFF" not confirmed.

#include "app/gps/GpsOutcomeText.h"

#include <exception>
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
    // What a transfer did: whether it went through whole, why not, whether to tell it in a
    // message box, and the stop that ended it (raised again once it was told).
    struct TOutcome {
        bool Ok = false;
        std::string Reason;
        bool Tell = false;
        std::exception_ptr Stop;
    };
    template <typename TTransfer> void Run(bool saving, TTransfer transfer);
    // The transfer with its controls off and its label set.
    template <typename TTransfer> TOutcome Transfer(bool saving, TTransfer transfer);
    // Runs `steps`; a stop they raise becomes the outcome `stopped` gives, a lost connection the
    // outcome `cut` gives with its words; other errors pass. Either is raised again once told.
    template <typename TSteps, typename TStopped, typename TCut>
    bool Stoppable(TSteps steps, TStopped stopped, TCut cut, TOutcome& outcome);
    TErrorWords Words();

    TGpsHost& host_;
    TGpsView& view_;
};
