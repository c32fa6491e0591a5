#include "device/ReplyLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using K = TReplyLineKind;

TEST(ReplyLine, EachLineIsReadOnceForTheCollectorAndTheValue) {
    struct Case {
        const char* line;
        const char* keyword;
        K kind;
        bool named;
        const char* value;
    };
    const Case cases[] = {
        {"periodgsm>0078\r", "periodgsm", K::Own, true, "0078"},
        {"GAPN> internet \t", "gapn", K::Own, true, "internet"},
        {"~#periodgsm>000A", "periodgsm", K::Own, true, "000A"},
        {"x>periodgsm>000A", "periodgsm", K::Own, true, "000A"},
        {"GAPN>x GAPN>y", "GAPN", K::Own, true, "y"},
        {"gprspswd>OK", "gprspswd", K::Own, true, "OK"},
        {"GAPN>ERROR", "GAPN", K::Own, true, "ERROR"},
        {" >0050", "object", K::Own, false, "0050"},
        {"a>b>c", "", K::Own, false, "b>c"},
        {"object>0050", "", K::Own, false, "0050"},
        {"object>0050", "periodgsm", K::Other, false, "object>0050"},
        {"nspoint>0010", "point", K::Other, false, "nspoint>0010"},
        {"lookign>00", "GAPN", K::Other, false, "lookign>00"},
        {" ok \r", "GAPN", K::Terminator, false, "ok"},
        {"error\n", "GAPN", K::Refusal, false, "error"},
        {"WWW.BOOK.RU", "GAPN", K::Text, false, "WWW.BOOK.RU"},
        {"x OK", "", K::Text, false, "x OK"},
        {"", "GAPN", K::Text, false, ""},
    };
    for (const Case& c : cases) {
        const TReplyLine read = TReplyLineRule(c.keyword, "OK").Read(c.line);
        EXPECT_EQ(read.Kind, c.kind) << c.line << " / " << c.keyword;
        EXPECT_EQ(read.Named, c.named) << c.line << " / " << c.keyword;
        EXPECT_EQ(read.Value, c.value) << c.line << " / " << c.keyword;
    }
}

// Line noise (an ASCII character that is no letter or digit) may stand at a line's start before
// the terminator, a refusal or a value line's ">"; a letter never is noise, so no text whose
// letters run up to "OK" ends a reply, and a line of noise alone answers nothing.
TEST(ReplyLine, NoiseAtALinesStartIsLeftOutButALetterNeverIs) {
    struct Case {
        const char* name;
        std::string line;
        const char* keyword;
        K kind;
        bool answer;
    };
    const Case cases[] = {
        {"the unit's garbage before OK", "#~OK\r", "", K::Terminator, false},
        {"blanks and marks", " #~ ok \n", "GAPN", K::Terminator, false},
        {"control characters", "\x01\x7F\x1BOK", "", K::Terminator, false},
        {"every mark of ASCII", "!\"$%&'()*+,-./:;<=?@[\\]^_`{|}OK", "", K::Terminator, false},
        {"noise before a refusal", "#~ERROR\r", "v", K::Refusal, false},
        {"a letter before OK", "BOOK", "", K::Text, true},
        {"a digit before OK", "0OK", "", K::Text, true},
        {"a text with OK after a mark", "WWW.BOOK", "", K::Text, true},
        {"a Cyrillic letter before OK", "\xDFOK", "", K::Text, true},
        {"noise after OK", "OK#\r", "", K::Terminator, false},
        {"noise around OK", "#~ OK #~", "GAPN", K::Terminator, false},
        {"noise after a refusal", "ERROR#", "v", K::Refusal, false},
        {"a letter before OK where a value comes first", "AOK", "object", K::Text, true},
        {"noise inside OK", "O~K", "", K::Text, true},
        {"noise alone", "#~\r", "v", K::Text, false},
        {"noise before an unnamed value", "#~>0050", "object", K::Own, true},
        {"noise before another keyword", "#~point>0064", "object", K::Other, false},
        {"a value line without its >", "#~object 0050", "object", K::Text, true},
    };
    for (const Case& c : cases) {
        const TReplyLine read = TReplyLineRule(c.keyword, "OK").Read(c.line);
        EXPECT_EQ(read.Kind, c.kind) << c.name;
        EXPECT_EQ(read.Answer, c.answer) << c.name;
    }
    EXPECT_TRUE(TReplyLineRule::IsWord("\t#~OK", "ok"));
    EXPECT_FALSE(TReplyLineRule::IsWord("BOOK", "OK"));
    EXPECT_EQ(TReplyLineRule::NameOfLine("#~ object>1"), "object");
    EXPECT_EQ(TReplyLineRule::NameOfLine("#~>1"), "");
}

// A request whose whole answer is "OK" (a write, a session word) has no value that could hold the
// letters: a line ending in "OK" is its terminator, whatever stands before it (before, a letter or
// a byte above 0x7F there made every try wait its limit and the request fail). A raw request (the
// bootloader's dialogue) hands its reply back whole: a line holding "OK" anywhere ends it (before,
// "0008 OK" was a text, so a block write waited out three tries and was sent three times).
TEST(ReplyLine, RequestsAnsweredByOkAloneOrRawTakeOkWithinTheirLine) {
    struct Case {
        const char* name;
        std::string line;
        K lineEnd; // a write, a session word
        K within;  // a raw request
    };
    const Case cases[] = {
        {"a letter before OK", "AOK\r", K::Terminator, K::Terminator},
        {"a Cyrillic letter before OK", "\xC0OK", K::Terminator, K::Terminator},
        {"a word ending in OK", "BOOK", K::Terminator, K::Terminator},
        {"noise after OK", "AOK#~", K::Terminator, K::Terminator},
        {"a block number and its OK", "0008 ok", K::Terminator, K::Terminator},
        {"OK inside a text", "OKAY", K::Text, K::Terminator},
        {"no OK at all", "BootLdr v1.0", K::Text, K::Text},
        {"a refusal", "#ERROR", K::Refusal, K::Refusal},
        {"the echoed value", "object>0051", K::Own, K::Own},
        {"a value holding OK", "object>OK", K::Own, K::Own},
    };
    const TReplyLineRule lineEnd("object", "OK", TTerminatorAt::LineEnd);
    const TReplyLineRule within("object", "OK", TTerminatorAt::Within);
    for (const Case& c : cases) {
        EXPECT_EQ(lineEnd.Read(c.line).Kind, c.lineEnd) << c.name;
        EXPECT_EQ(within.Read(c.line).Kind, c.within) << c.name;
    }
}

// A letter of line noise before a value's name leaves the value the request's own, unless the
// name then ends in a longer keyword of the unit (before, the value was set aside and the read
// told as refused).
TEST(ReplyLine, ALetterBeforeTheNameKeepsTheValueTheRequestsOwn) {
    struct Case {
        const char* line;
        const char* keyword;
        K kind;
        const char* value;
    };
    const Case cases[] = {
        {"Aperiodgsm>000A", "periodgsm", K::Own, "000A"},
        {"\xC0object>0050", "object", K::Own, "0050"},
        {"Zing3>+7916", "ing3", K::Own, "+7916"},
        {"Anspoint>0010", "point", K::Other, "Anspoint>0010"},
        {"Xpoint>0064", "object", K::Other, "Xpoint>0064"},
        {"ABC>1", "object", K::Other, "ABC>1"},
    };
    for (const Case& c : cases) {
        const TReplyLine read = TReplyLineRule(c.keyword, "OK").Read(c.line);
        EXPECT_EQ(read.Kind, c.kind) << c.line;
        EXPECT_EQ(read.Value, c.value) << c.line;
    }
}

// A read of records 0040..005F: every line that names an index of the range is its own and
// answers it, a record damaged on the way too, in its record or in its index; a line is another
// request's only when it names an index outside the range or a keyword (before, a damaged index
// set the line aside and its record got no row).
TEST(ReplyLine, ARangeReadIsAnsweredByEveryLineOfItsRange) {
    const std::string record(54, 'A');
    struct Case {
        const char* name;
        std::string line;
        K kind;
        bool answer;
        std::string value;
    };
    const Case cases[] = {
        {"a whole record", "0044>" + record + "\r", K::Own, true, "0044>" + record},
        {"noise before the index", "#~0044>" + record, K::Own, true, "0044>" + record},
        {"a character lost", "0044>" + record.substr(1), K::Own, true, "0044>" + record.substr(1)},
        {"a character that is no digit", "0044>" + record.substr(1) + "#", K::Own, true,
         "0044>" + record.substr(1) + "#"},
        {"nothing after the index", "005F>", K::Own, true, "005F>"},
        {"a record of another range", "0010>" + record, K::Other, false, "0010>" + record},
        {"another keyword's value", "point>0064", K::Other, false, "point>0064"},
        {"an index run into a name", "x0044>" + record, K::Other, false, "x0044>" + record},
        {"a mark in the index", "00#5>" + record, K::Own, true, "00#5>" + record},
        {"a digit of the index lost", "045>" + record, K::Own, true, "045>" + record},
        {"the index lost", ">" + record, K::Own, true, ">" + record},
        {"the > lost", "0045" + record, K::Own, true, "0045" + record},
        {"a line cut short", "0045>AAA", K::Own, true, "0045>AAA"},
        {"text naming a keyword", "ready", K::Text, false, "ready"},
        {"noise alone", "#~", K::Text, false, "#~"},
        {"the terminator", "#~OK", K::Terminator, false, "#~OK"},
        {"the terminator with noise after it", "OK#", K::Terminator, false, "OK#"},
    };
    const TReplyLineRule rule = TReplyLineRule::Records(0x40, 0x5F, "OK");
    for (const Case& c : cases) {
        const TReplyLine read = rule.Read(c.line);
        EXPECT_EQ(read.Kind, c.kind) << c.name;
        EXPECT_EQ(read.Answer, c.answer) << c.name;
        EXPECT_EQ(read.Value, c.value) << c.name;
    }
}

TEST(ReplyLine, ReadsEveryLineOfAReplyTheLastOneToo) {
    const std::vector<TReplyLine> lines =
        TReplyLineRule("GAPN", "OK").ReadAll("object>1\nGAPN>a\r\nOK\rGAP");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].Kind, K::Other);
    EXPECT_EQ(lines[1].Value, "a");
    EXPECT_EQ(lines[2].Kind, K::Text); // between "\r" and "\n"
    EXPECT_EQ(lines[3].Kind, K::Terminator);
    EXPECT_EQ(lines[4].Value, "GAP");
}

} // namespace
