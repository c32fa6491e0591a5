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
        {"noise after OK", "OK#", "", K::Text, true},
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

// A read of records 0040..005F: every line that names an index of the range is its own and
// answers it, a record damaged on the way too; anything else is another request's.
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
        {"text", "ready", K::Text, false, "ready"},
        {"the terminator", "#~OK", K::Terminator, false, "#~OK"},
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
