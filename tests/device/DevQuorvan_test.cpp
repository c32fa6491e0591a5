#include "device/DevQuorvan.h"

#include <gtest/gtest.h>

#include <string>

TEST(DevQuorvanRequest, CommandLines) {
    struct Case {
        std::string keyword;
        std::string line;
    };
    for (const Case& c :
         {Case{"object", "+object"}, Case{"object0050", "+object0050"},
          Case{"CABLE CONNECT", "CABLE CONNECT"}, Case{"CABLE DISCONNECT", "CABLE DISCONNECT"},
          Case{"cable connect", "+cable connect"}, Case{"CABLE CONNECT ", "+CABLE CONNECT "},
          Case{"", "+"}}) {
        EXPECT_EQ(TDevQuorvan::BuildCommand(c.keyword), c.line) << c.keyword;
    }
}

TEST(DevQuorvanRequest, ReplyValues) {
    struct Case {
        std::string reply;
        std::string keyword;
        std::string value;
    };
    for (const Case& c : {
             Case{"object>0050\r\nOK\r\n", "object", "0050"},
             Case{">0050\r\nOK\r\n", "object", "0050"},
             Case{"object>0050\r\nOK\r\n", "", "0050"},
             Case{"abc\r\nOK", "", "abc"}, // no ">": the line before the "OK" line
             Case{"x\r\nabc\r\n\r\nOK\r\ny", "", "abc"},
             Case{"abc OK", "", ""},    // ... and without one, nothing
             Case{">v ok", "", "v ok"}, // the value runs to the end of its line
             Case{">x\r\nOK", "", "x"},
             Case{"ERROR\r\n", "", ""},
             Case{"a>b>c\r\nOK", "", "b>c"}, // the first ">" counts when no keyword is named
             Case{"v> REV 07.503.090 \t\r\nOK\r\n", "v", "REV 07.503.090"},
             // Whatever a value holds, it is the whole rest of its line.
             Case{"GAPN>BOOK\r\nOK\r\n", "GAPN", "BOOK"},
             Case{"GAPN>WWW.BOOK.RU\r\nOK\r\n", "GAPN", "WWW.BOOK.RU"},
             Case{"gprspswd>OK\r\nOK\r\n", "gprspswd", "OK"},
             Case{"IPadr>disconnect\r\nOK\r\n", "IPadr", "disconnect"},
             Case{"GAPN>internet.book.ru\r\n", "GAPN", "internet.book.ru"}, // no "OK" came
             // Noise before the keyword is left out; the last "keyword>" of the line counts.
             Case{"~periodgsm>000A\r\nOK\r\n", "periodgsm", "000A"},
             Case{"periodgsm>periodgsm>000A\r\nOK\r\n", "periodgsm", "000A"},
             Case{"\r\nv>REV 07.503.090\r\nOK", "V", "REV 07.503.090"},
             // Lines of another keyword give nothing (the workers set them aside).
             Case{"nspoint>0010\r\nOK\r\n", "point", ""},
             Case{"OK", "", ""},
             Case{"", "", ""},
         }) {
        EXPECT_EQ(TDevQuorvan::ExtractReplyValue(c.reply, c.keyword), c.value) << c.reply;
    }
}
