#pragma once
// A unit that stopped answering while its port stays open (the cable pulled at the unit's end of
// a USB adapter, the unit switched off): nothing at all came back, not even a refusal. It ends the
// connection as a lost unit does, with a message box that says what to do.

#include "platform/rtl/Exception.h"

#include <string>

// Where the silence was noticed.
enum class TSilence {
    IdlePolls, // the idle polls went unanswered TIdlePoll::SilentPolls times in a row
    Run,       // a read all or write all got no reply at all
    RunValues, // a read all or write all got nothing back for TIdlePoll::SilentPolls values in
               // a row
};

class EUnitSilent : public Exception {
public:
    explicit EUnitSilent(TSilence where)
        : Exception(where == TSilence::IdlePolls ? "idle polls unanswered"
                                                 : "run requests unanswered"),
          where_(where) {}
    const char* ClassName() const noexcept override { return "EUnitSilent"; }
    TSilence Where() const noexcept { return where_; }

private:
    TSilence where_;
};
