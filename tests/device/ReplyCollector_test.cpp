#include "device/ReplyCollector.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TCollected {
    bool Found;
    bool Refused;
    std::string Kept;
    std::string Stale;
};

// Feeds `bytes` until the reply is complete or refused, as the workers do.
TCollected Collect(const std::string& bytes, const TReplyMatch& match) {
    TReplyCollector collector(match);
    std::string stale;
    for (char c : bytes) {
        collector.Add(c);
        stale += collector.TakeStale();
        if (collector.Found() || collector.Refused())
            break;
    }
    return {collector.Found(), collector.Refused(), collector.Bytes(), stale};
}

// The unit's reply to a request for `keyword`.
TCollected CollectReply(const std::string& bytes, const std::string& keyword) {
    return Collect(bytes, TReplyMatch::UnitReply("OK", keyword));
}

TEST(ReplyCollector, TheUnitsReplyEndsAtALineThatIsJustTheTerminator) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string keyword;
        bool found;
        bool refused;
        std::string kept;
        std::string stale;
    };
    const Case cases[] = {
        {"own reply", "periodgsm>0078\r\nOK\r\n", "periodgsm", true, false,
         "periodgsm>0078\r\nOK\r", ""},
        {"no echo is taken", ">0078\r\nOK\r", "periodgsm", true, false, ">0078\r\nOK\r", ""},
        {"keyword in other case", "GAPN>a\r\nok \r", "gapn", true, false, "GAPN>a\r\nok \r", ""},
        {"the terminator's line has not ended", "GAPN>a\r\nOK", "GAPN", false, false,
         "GAPN>a\r\nOK", ""},
        // A value never ends the reply, whatever letters it holds.
        {"ok inside a value", "GAPN>WWW.BOOK.RU\r\n", "GAPN", false, false, "GAPN>WWW.BOOK.RU\r\n",
         ""},
        {"a value that is the terminator", "gprspswd>OK\r\nOK\r", "gprspswd", true, false,
         "gprspswd>OK\r\nOK\r", ""},
        {"terminator in a line without a name", "book\r", "GAPN", false, false, "book\r", ""},
        {"terminator after other text", "x OK\r", "", false, false, "x OK\r", ""},
        // Noise before the keyword on the same line.
        {"noise before the keyword", "~#periodgsm>000A\r\nOK\r", "periodgsm", true, false,
         "~#periodgsm>000A\r\nOK\r", ""},
        {"noise with a mark before the keyword", "x>periodgsm>000A\r\nOK\r", "periodgsm", true,
         false, "x>periodgsm>000A\r\nOK\r", ""},
        // Late replies to earlier requests are set aside.
        {"late reply first", "object>0050\r\nOK\r\nperiodgsm>0078\r\nOK\r\n", "periodgsm", true,
         false, "\nperiodgsm>0078\r\nOK\r", "object>0050\r\nOK\r"},
        {"late reply only", "object>0050\r\nOK\r\n", "periodgsm", false, false, "\n",
         "object>0050\r\nOK\r"},
        {"late reply without its OK", "object>0050\r\nperiodgsm>0078\r\nOK\r", "periodgsm", true,
         false, "periodgsm>0078\r\nOK\r", "object>0050\r\n"},
        {"late refusal", "object>0050\r\nERROR\r\n>1\r\nOK\r", "periodgsm", true, false,
         "\n>1\r\nOK\r", "object>0050\r\nERROR\r"},
        {"late reply whose name holds the terminator", "lookign>00\r\nOK\r\nGAPN>a\r\nOK\r", "GAPN",
         true, false, "\nGAPN>a\r\nOK\r", "lookign>00\r\nOK\r"},
        {"own name holding the terminator", "lookign>00\r\nOK\r", "lookign", true, false,
         "lookign>00\r\nOK\r", ""},
        {"another keyword that ends with this one", "nspoint>0010\r\nOK\r\npoint>01A0\r\nOK\r",
         "point", true, false, "\npoint>01A0\r\nOK\r", "nspoint>0010\r\nOK\r"},
        {"a reply still arriving in a set-aside one", "object>0\r\nO", "periodgsm", false, false,
         "", "object>0\r\n"},
        {"no keyword sets nothing aside", "0001>AB\r\n0002>CD\r\nOK\r", "", true, false,
         "0001>AB\r\n0002>CD\r\nOK\r", ""},
        // Refusals.
        {"refusal ends the wait", "ERROR\r\nOK\r\n", "object", false, true, "ERROR\r", ""},
        {"refusal in lower case", "error\n", "", false, true, "error\n", ""},
        {"a value ERROR is no refusal", "GAPN>ERROR\r\nOK\r", "GAPN", true, false,
         "GAPN>ERROR\r\nOK\r", ""},
        {"a value holding error is no refusal", "servpswd>Terror12\r\nOK\r", "servpswd", true,
         false, "servpswd>Terror12\r\nOK\r", ""},
        // Line noise before the unit's words ("--garbage": "#~" is what is left of it).
        {"noise before a bare OK", "#~OK\r\n", "CABLE CONNECT", true, false, "#~OK\r", ""},
        {"noise before the value and its OK", "#~periodgsm>000A\r\n#~OK\r", "periodgsm", true,
         false, "#~periodgsm>000A\r\n#~OK\r", ""},
        {"noise before a refusal", "#~ERROR\r\n", "periodgsm", false, true, "#~ERROR\r", ""},
        {"a text whose letters end in OK", "BOOK\r\nWWW.BOOK\r", "", false, false,
         "BOOK\r\nWWW.BOOK\r", ""},
    };
    for (const Case& c : cases) {
        const TCollected got = CollectReply(c.bytes, c.keyword);
        EXPECT_EQ(got.Found, c.found) << c.name;
        EXPECT_EQ(got.Refused, c.refused) << c.name;
        EXPECT_EQ(got.Kept, c.kept) << c.name;
        EXPECT_EQ(got.Stale, c.stale) << c.name;
    }
}

TEST(ReplyCollector, AReadSetsAsideAnOkThatComesBeforeItsValue) {
    // A write or a session word answered past its time limit leaves its "OK" on the line: a read
    // that waits for its value must not take it for its own reply.
    struct Case {
        const char* name;
        std::string bytes;
        std::string keyword;
        bool needsValue;
        bool found;
        std::string kept;
        std::string stale;
    };
    const Case cases[] = {
        {"late OK before the version", "OK\r\nv>REV 07.503.090\r\nOK\r\n", "v", true, true,
         "\nv>REV 07.503.090\r\nOK\r", "OK\r"},
        {"late OK alone", "OK\r\n", "v", true, false, "\n", "OK\r"},
        {"no echo after a late OK", "OK\r\n>0078\r\nOK\r", "periodgsm", true, true,
         "\n>0078\r\nOK\r", "OK\r"},
        {"a range read names no keyword", "OK\r\n0001>AB\r\nOK\r", "", true, true,
         "\n0001>AB\r\nOK\r", "OK\r"},
        // A bootloader answers the version request with a text in place of a value line.
        {"a text in place of the value", "BootLdr v1.0\r\nOK\r\n", "v", true, true,
         "BootLdr v1.0\r\nOK\r", ""},
        // A write is answered by "OK" alone: its own.
        {"a write takes a bare OK", "OK\r\n", "object", false, true, "OK\r", ""},
    };
    for (const Case& c : cases) {
        const TCollected got =
            Collect(c.bytes, TReplyMatch::UnitReply("OK", c.keyword, c.needsValue));
        EXPECT_EQ(got.Found, c.found) << c.name;
        EXPECT_FALSE(got.Refused) << c.name;
        EXPECT_EQ(got.Kept, c.kept) << c.name;
        EXPECT_EQ(got.Stale, c.stale) << c.name;
    }
    // A refusal still ends a read at once.
    EXPECT_TRUE(Collect("ERROR\r\n", TReplyMatch::UnitReply("OK", "v", true)).Refused);
}

// Line noise around the "OK" of a request answered by "OK" alone (a write, a session word): a
// letter or a byte above 0x7F before it, noise after it. A read keeps "OK" on a line of its own.
TEST(ReplyCollector, AnOkOnlyAnswerTakesNoiseAroundItsOk) {
    for (const std::string ok : {"AOK", "\xC0OK", "OK#", "#~OK~"}) {
        EXPECT_TRUE(Collect(ok + "\r\n", TReplyMatch::TerminatorReply("OK", "CABLE CONNECT")).Found)
            << ok;
        EXPECT_TRUE(
            Collect("object>0051\r\n" + ok + "\r\n", TReplyMatch::TerminatorReply("OK", "object"))
                .Found)
            << ok;
    }
    EXPECT_TRUE(
        Collect("object>0050\r\nOK#\r\n", TReplyMatch::UnitReply("OK", "object", true)).Found);
    EXPECT_FALSE(
        Collect("object>0050\r\nAOK\r\n", TReplyMatch::UnitReply("OK", "object", true)).Found);
}

// A read of history records names its range: what names anything else before its records is an
// earlier request's reply, set aside with its "OK", and only a line of the range lets "OK" end the
// reply. Once the unit's records have begun, a line set aside is that line alone: the "OK" after
// it ends the range's reply (before, it was taken as the set-aside reply's, and the read waited
// out its try).
TEST(ReplyCollector, ARangeReadTakesOnlyTheRecordsOfItsRange) {
    const std::string r44 = "0044>" + std::string(54, 'A');
    const std::string r10 = "0010>" + std::string(54, 'B');
    const std::string damagedIndex = "00#5>" + std::string(54, 'C');
    struct Case {
        const char* name;
        std::string bytes;
        bool found;
        std::string kept;
        std::string stale;
    };
    const Case cases[] = {
        {"its own records", r44 + "\r\nOK\r\n", true, r44 + "\r\nOK\r", ""},
        {"a late value before them", "point>0064\r\nOK\r\n" + r44 + "\r\nOK\r\n", true,
         "\n" + r44 + "\r\nOK\r", "point>0064\r\nOK\r"},
        {"a value amid them", r44 + "\r\npoint>0064\r\nOK\r\n", true, r44 + "\r\n\nOK\r",
         "point>0064\r"},
        {"a record of another range last", r44 + "\r\n" + r10 + "\r\nOK\r\n", true,
         r44 + "\r\n\nOK\r", r10 + "\r"},
        {"a damaged index last", r44 + "\r\n" + damagedIndex + "\r\nOK\r\n", true,
         r44 + "\r\n" + damagedIndex + "\r\nOK\r", ""},
        {"a record of another range", r10 + "\r\nOK\r\n", false, "\n", r10 + "\r\nOK\r"},
        // The unit sent that record: its reply is answered, and the reader shows what came.
        {"a damaged record of the range", "0044>ABC\r\nOK\r\n", true, "0044>ABC\r\nOK\r", ""},
        {"records after line noise", "#~" + r44 + "\r\n#~OK\r\n", true, "#~" + r44 + "\r\n#~OK\r",
         ""},
        {"text is no record", "ready\r\nOK\r\n", false, "ready\r\n\n", "OK\r"},
    };
    for (const Case& c : cases) {
        const TCollected got = Collect(c.bytes, TReplyMatch::RecordRange("OK", 0x40, 0x5F));
        EXPECT_EQ(got.Found, c.found) << c.name;
        EXPECT_EQ(got.Kept, c.kept) << c.name;
        EXPECT_EQ(got.Stale, c.stale) << c.name;
    }
}

TEST(ReplyCollector, APatternCountsAnywhereIgnoringCaseInWindows1251) {
    // "ок" in Windows-1251 lower case matches "ОК" upper case (a pattern in UTF-8).
    EXPECT_TRUE(Collect("\xEE\xEA", "ОК").Found);
    const TCollected connect = Collect("\r\nCONNECT 9600\r\n", "CONNECT");
    EXPECT_TRUE(connect.Found);
    EXPECT_EQ(connect.Kept, "\r\nCONNECT");
    EXPECT_TRUE(Collect("AT+CFUN=1\r", "AT+C").Found);
    // No pattern: a carriage return.
    EXPECT_EQ(Collect("abc\rdef", "").Kept, "abc\r");
    EXPECT_TRUE(Collect("\r\nERROR\r\n", "OK").Refused);
}

TEST(ReplyCollector, ValueStartsAfterTheLastOwnKeyword) {
    struct Case {
        const char* line;
        const char* keyword;
        size_t start;
    };
    const Case cases[] = {
        {"periodgsm>000A", "periodgsm", 10},
        {"~periodgsm>000A", "periodgsm", 11},
        {"GAPN>x GAPN>y", "GAPN", 12},
        {"gapn>a", "GAPN", 5},
        {"nspoint>0010", "point", std::string::npos},
        {">0010", "point", std::string::npos},
        {"point>1", "", std::string::npos},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TReplyCollector::ValueStart(c.line, c.keyword), c.start) << c.line;
}

TEST(ReplyCollector, WholeLinesAreLinesThatHaveEnded) {
    EXPECT_TRUE(TReplyCollector::HasWholeLine("\r\nBUSY\r\n", "busy"));
    EXPECT_TRUE(TReplyCollector::HasWholeLine("x>1\r\n no carrier\n", "NO CARRIER"));
    EXPECT_FALSE(TReplyCollector::HasWholeLine("gprspswd>busybee\r\n", "busy"));
    EXPECT_FALSE(TReplyCollector::HasWholeLine("\r\nNO CARRIER", "NO CARRIER"));
    EXPECT_FALSE(TReplyCollector::HasWholeLine("", "BUSY"));
    // A unit that answers without its keyword: ">busy" is a stored value, not the modem's word.
    EXPECT_FALSE(TReplyCollector::HasWholeLine(">busy\r\n", "busy"));
    EXPECT_FALSE(TReplyCollector::HasWholeLine("#>DISCONNECT\r\n", "disconnect"));
}

TEST(ReplyCollector, RefusalsAndValueLinesInWholeReplies) {
    struct Case {
        const char* reply;
        bool refusal;
        bool valueLine;
    };
    const Case cases[] = {
        {"ERROR", true, false},
        {" error \r\n", true, false},
        {"x>1\r\nERROR\r\n", true, true},
        {"GAPN>ERROR", false, false},
        {"GAPN>internet\r\n", false, true},
        {">0050\n", false, true},
        {"GAPN>inte", false, false},
        {"#~", false, false},
        {"#~ERROR\r\n", true, false},
        {"BOOK>1\r\nTERROR\r\n", false, true},
        // The value of a unit that answers without its keyword, whatever its letters.
        {">ERROR\r\nOK\r\n", false, true},
        {"~>error\r\n", false, true},
        {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TReplyCollector::IsRefusal(c.reply), c.refusal) << c.reply;
        EXPECT_EQ(TReplyCollector::HasValueLine(c.reply), c.valueLine) << c.reply;
    }
}

} // namespace
