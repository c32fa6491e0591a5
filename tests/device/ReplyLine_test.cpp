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
