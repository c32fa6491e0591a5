// The GPRS page's reader and writer against quorvan4-unitsim, on the cable and through the modem.

#include "app/pages/gprs/GprsExchange.h"

#include "app/pages/gprs/GprsFields.h"
#include "tests/app/support/RecordingPageLink.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace {

using pagetest::TPageBench;

std::vector<std::string> Keywords(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        size_t end = 1;
        while (end < line.size() && std::isalpha(static_cast<unsigned char>(line[end])))
            ++end;
        out.push_back(line.substr(0, end));
    }
    return out;
}

TGprsValues SampleValues() {
    TGprsValues v;
    v.DialNumber = "*99***1#";
    v.AccessPoint = "apn.example";
    v.UserName = "user";
    v.UserPassword = "secret";
    v.ServerAddress = "198.51.100.7";
    v.ServerPort = "50321";
    v.ServerPassword = "Word1234";
    v.RestartItem = 10;
    v.RestartFirst = RestartTimeDefaultFirst;
    v.GprsOn = false;
    v.OnlineTime = "00300";
    v.AlertPhone = "+79161234567";
    v.AlertItem = 2;
    return v;
}

const std::vector<std::string> kAllKeywords = {"+gphone",  "+GAPN",      "+gprsname", "+gprspswd",
                                               "+IPadr",   "+IPport",    "+servpswd", "+timegpres",
                                               "+gprsena", "+activegsm", "+alphon",   "+allogic"};

const char* const kLabels[] = {"lbetGPRSphone", "lbetAccessPoint", "lbetLoginGPRS", "lbetPswdGPRS",
                               "lbetIp",        "lbetPort",        "lbetPswd",      "lbMRst",
                               "lbGPRS",        "lbGPRSTime",      "lbp1"};

// The page's settings the unit received since the records were cleared, by keyword, in order.
std::vector<std::string> SentSettings(TPageBench& bench) {
    std::vector<std::string> sent;
    for (const std::string& line : bench.Lines())
        for (const std::string& keyword : kAllKeywords)
            if (line.rfind(keyword, 0) == 0)
                sent.push_back(keyword);
    return sent;
}

class GprsExchange : public ::testing::TestWithParam<TLinkKind> {
protected:
    TPageBench bench{GetParam()};
    pagetest::TRecordingPageLink& link = bench.Link();
};

TEST_P(GprsExchange, WriteThenReadBack) {
    WriteGprsPage(link, SampleValues());
    EXPECT_EQ(bench.Lines(),
              (std::vector<std::string>{"+gphone*99***1#", "+GAPNapn.example", "+gprsnameuser",
                                        "+gprspswdsecret", "+IPadr198.51.100.7", "+IPport50321",
                                        "+servpswdWord1234", "+timegpres14", "+gprsenaFF",
                                        "+activegsm012C", "+alphon0+79161234567", "+allogicFA"}));
    for (const char* label : kLabels)
        EXPECT_EQ(link.Colour(label), "blue") << label;

    bench.Sim().ClearRecords();
    link.Clear();
    ReadGprsPage(link, RestartTimeDefaultFirst);
    EXPECT_EQ(Keywords(bench.Lines()), kAllKeywords);
    const std::vector<std::pair<const char*, const char*>> shown = {
        {"etGPRSphone", "*99***1#"},  {"etAccessPoint", "apn.example"},
        {"etLoginGPRS", "user"},      {"etPswdGPRS", "secret"},
        {"etIp", "198.51.100.7"},     {"etPort", "50321"},
        {"etPswd", "Word1234"},       {"cbMRst", "10"},
        {"cbGPRS", "false"},          {"meGPRSTime", "00300"},
        {"etPhone1", "+79161234567"}, {"cb1", "2"},
    };
    for (const auto& [name, text] : shown)
        EXPECT_EQ(link.Value(name), text) << name;
    for (const char* label : kLabels)
        EXPECT_EQ(link.Colour(label), "blue") << label;
}

TEST_P(GprsExchange, CyrillicTextsCrossTheLine) {
    TGprsValues v = SampleValues();
    v.UserName = "пользователь";
    WriteGprsPage(link, v);
    link.Clear();
    ReadGprsPage(link, RestartTimeDefaultFirst);
    EXPECT_EQ(link.Value("etLoginGPRS"), "пользователь");
}

TEST_P(GprsExchange, RestartTimeWithTheShortList) {
    bench.Sim().SetValue("timegpres", "05");
    ReadGprsPage(link, RestartTimeShortFirst);
    EXPECT_EQ(link.Value("cbMRst"), "0");

    TGprsValues v = SampleValues();
    v.RestartFirst = RestartTimeShortFirst;
    v.RestartItem = 15; // "20 минут"
    bench.Sim().ClearRecords();
    WriteGprsPage(link, v);
    EXPECT_EQ(bench.LinesStarting("+timegpres"), (std::vector<std::string>{"+timegpres14"}));
}

TEST_P(GprsExchange, RestartTimeOutsideTheListChoosesNothing) {
    bench.Sim().SetValue("timegpres", "07");
    ReadGprsPage(link, RestartTimeDefaultFirst);
    EXPECT_EQ(link.Value("cbMRst"), "-1");
    EXPECT_EQ(link.Colour("lbMRst"), "blue");
}

TEST_P(GprsExchange, NothingChosenSendsNothing) {
    TGprsValues v = SampleValues();
    v.RestartItem = -1;
    v.AlertItem = -1;
    WriteGprsPage(link, v);
    EXPECT_TRUE(bench.LinesStarting("+timegpres").empty());
    EXPECT_TRUE(bench.LinesStarting("+allogic").empty());
    EXPECT_EQ(link.Colour("lbMRst"), "red");
    EXPECT_EQ(link.Colour("lbp1"), "red");
    EXPECT_EQ(bench.Sim().Value("timegpres"), "0A");
}

TEST_P(GprsExchange, OnlineTimeOnlyWhileGprsIsOff) {
    TGprsValues v = SampleValues();
    v.GprsOn = true;
    WriteGprsPage(link, v);
    EXPECT_EQ(bench.LinesStarting("+gprsena"), (std::vector<std::string>{"+gprsena00"}));
    EXPECT_TRUE(bench.LinesStarting("+activegsm").empty());
    EXPECT_EQ(link.Colour("lbGPRSTime"), "<none>");

    bench.Sim().ClearRecords();
    ReadGprsPage(link, RestartTimeDefaultFirst);
    EXPECT_EQ(link.Value("cbGPRS"), "true");
    EXPECT_TRUE(bench.LinesStarting("+activegsm").empty());
}

TEST_P(GprsExchange, OlderFirmwareHasNoSwitchOrAlertPhone) {
    link.Build = 47;
    WriteGprsPage(link, SampleValues());
    ReadGprsPage(link, RestartTimeDefaultFirst);
    for (const char* keyword : {"+gprsena", "+activegsm", "+alphon", "+allogic"})
        EXPECT_TRUE(bench.LinesStarting(keyword).empty()) << keyword;
    EXPECT_EQ(bench.LinesStarting("+timegpres").size(), 2u);
}

// A number that cannot be sent (out of its range) is refused on its label with a line naming the
// field and what it must hold; every other value of the page still goes, and nothing raises.
TEST_P(GprsExchange, AValueThatCannotBeSentIsRefusedAndTheRestIsWritten) {
    struct Case {
        const char* port;
        const char* online;
        const char* refused;
        const char* line;
    } cases[] = {
        {"99999999", "00300", "lbetPort",
         "lbetPort: Поле \"Порт сервера для GPRS соединения\": нужно целое число от 0 до 65535, "
         "введено \"99999999\"; значение не передано"},
        {"65536", "00300", "lbetPort", "введено \"65536\""},
        {"-1", "00300", "lbetPort", "введено \"-1\""},
        {"50321", "00060", "lbGPRSTime",
         "lbGPRSTime: Поле \"Время на связи (сек.)\": нужно целое число от 120 до 65534"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.port) + " " + c.online);
        TGprsValues v = SampleValues();
        v.ServerPort = c.port;
        v.OnlineTime = c.online;
        v.UserName = std::string("user-") + c.online;
        bench.Sim().ClearRecords();
        link.Clear();
        EXPECT_NO_THROW(WriteGprsPage(link, v));
        EXPECT_TRUE(link.RefusedOnly(c.refused, c.line));
        for (const char* label : kLabels) {
            if (std::string(label) != c.refused) {
                EXPECT_EQ(link.Colour(label), "blue") << label;
            }
        }
        // The refused value is not sent; everything else reached the unit.
        const std::string refusedKeyword =
            std::string(c.refused) == "lbetPort" ? "+IPport" : "+activegsm";
        EXPECT_TRUE(bench.LinesStarting(refusedKeyword).empty());
        EXPECT_EQ(bench.Lines().size(), kAllKeywords.size() - 1);
        EXPECT_EQ(bench.Sim().Value("gprsname"), v.UserName);
        EXPECT_EQ(bench.Sim().Value("allogic"), "FA");
    }
    EXPECT_EQ(bench.Sim().Value("IPport"), "50321");
}

// A port or online time that is no number ends the write where the write comes to it: the texts
// before it went, nothing after, and the error names the field and the value (the log's line).
// Before, it was refused and the rest of the page went.
TEST_P(GprsExchange, AValueThatIsNoNumberEndsTheWriteThere) {
    const std::vector<std::string> beforePort = {"+gphone", "+GAPN", "+gprsname", "+gprspswd",
                                                 "+IPadr"};
    std::vector<std::string> beforeOnline = beforePort;
    for (const char* keyword : {"+IPport", "+servpswd", "+timegpres", "+gprsena"})
        beforeOnline.push_back(keyword);
    struct Case {
        const char* port;
        const char* online;
        const std::vector<std::string>& sent;
        const char* line;
    } cases[] = {
        {"", "00300", beforePort,
         "Поле \"Порт сервера для GPRS соединения\": нужно целое число от 0 до 65535, поле "
         "пустое; значение не передано"},
        {"30a5", "00300", beforePort,
         "Поле \"Порт сервера для GPRS соединения\": нужно целое число от 0 до 65535, введено "
         "\"30a5\"; значение не передано"},
        {"30a5", "ab", beforePort, "введено \"30a5\""},
        {"50321", "ab", beforeOnline,
         "Поле \"Время на связи (сек.)\": нужно целое число от 120 до 65534, введено \"ab\"; "
         "значение не передано"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.port) + " " + c.online);
        TGprsValues v = SampleValues();
        v.ServerPort = c.port;
        v.OnlineTime = c.online;
        const std::string told =
            bench.WriteEndingAtNoNumber([&](TPageLink& l) { WriteGprsPage(l, v); });
        EXPECT_NE(told.find(c.line), std::string::npos) << told;
        EXPECT_EQ(SentSettings(bench), c.sent);
        EXPECT_TRUE(link.Refusals.empty());
    }
    EXPECT_EQ(bench.Sim().Value("IPport"), "50321");
}

// No form of a GPRS keyword empties the unit's text (the bare keyword is a read, a blank is
// stored as a blank): an empty text the unit holds empty already, untouched, goes as it is, with
// nothing sent; one the operator cleared is refused as the texts the unit needs are, and the unit
// keeps its own. Before, both went as one blank ("+gprsname "), and a unit that held an empty
// user name held a blank after a write in which nothing was changed.
TEST_P(GprsExchange, EmptyTextsGoAsTheUnitsEmptyFormOrAreRefused) {
    bench.Sim().SetValue("alphon0", "");
    bench.Sim().SetValue("gprsname", "");
    ReadGprsPage(link, RestartTimeDefaultFirst);
    for (const char* held : {"gprsname=", "alphon0="})
        EXPECT_NE(std::find(link.Holds.begin(), link.Holds.end(), held), link.Holds.end()) << held;

    // The factory alert phone (empty) and an empty user name read and left as they were: nothing
    // goes, and the unit holds them empty still.
    TGprsValues v = SampleValues();
    v.AlertPhone = "";
    v.UserName = "";
    v.Unit.Set("alphon0", {TValueOrigin::Unit, true, std::string()});
    v.Unit.Set("gprsname", {TValueOrigin::Unit, true, std::string()});
    bench.Sim().ClearRecords();
    link.Clear();
    WriteGprsPage(link, v);
    EXPECT_TRUE(bench.LinesStarting("+alphon").empty());
    EXPECT_TRUE(bench.LinesStarting("+gprsname").empty());
    EXPECT_EQ(bench.Lines().size(), kAllKeywords.size() - 2);
    EXPECT_TRUE(link.Refusals.empty());
    // Their labels say that the unit holds what they show, with no request counted.
    for (const char* held : {"lbetLoginGPRS=held", "lbp1=held"})
        EXPECT_NE(std::find(link.Marks.begin(), link.Marks.end(), held), link.Marks.end()) << held;
    EXPECT_TRUE(link.Failed.empty());
    EXPECT_EQ(bench.LinesStarting("+allogic"), (std::vector<std::string>{"+allogicFA"}));
    for (const char* keyword : {"gprsname", "alphon0"})
        EXPECT_EQ(bench.Sim().Value(keyword), "") << keyword;

    // Cleared: the user name, its secret word and the alert phone the unit held (no longer
    // what the page shows) are refused, named, and the unit keeps its own.
    bench.Sim().SetValue("alphon0", "+79160000000");
    bench.Sim().SetValue("gprsname", "user");
    for (const char* keyword : {"gprsname", "gprspswd", "alphon0"})
        v.Unit.Set(keyword, {TValueOrigin::Unit, false, std::string("held")});
    v.UserName = "";
    v.UserPassword = "";
    bench.Sim().ClearRecords();
    link.Clear();
    WriteGprsPage(link, v);
    for (const char* keyword : {"+gprsname", "+gprspswd", "+alphon"})
        EXPECT_TRUE(bench.LinesStarting(keyword).empty()) << keyword;
    EXPECT_EQ(link.Refusals,
              (std::vector<std::string>{
                  "lbetLoginGPRS: Поле \"Имя пользователя GPRS\" не может быть пустым: значение "
                  "не передано",
                  "lbetPswdGPRS: Поле \"Пароль пользователя GPRS\" не может быть пустым: "
                  "значение не передано",
                  "lbp1: Поле \"Телефон оповещения\" не может быть пустым: значение не передано"}));
    EXPECT_EQ(bench.Sim().Value("gprsname"), "user");
    EXPECT_EQ(bench.Sim().Value("alphon0"), "+79160000000");
    // (The alert phone's label is its channel's too, which went: the page shows both.)
    for (const char* label : {"lbetLoginGPRS", "lbetPswdGPRS"})
        EXPECT_EQ(link.Colour(label), "red") << label;

    // The texts the unit needs are refused when emptied, each with its field's name.
    TGprsValues needed = SampleValues();
    needed.DialNumber = "";
    needed.AccessPoint = "";
    needed.ServerAddress = "";
    needed.ServerPassword = "";
    bench.Sim().ClearRecords();
    link.Clear();
    WriteGprsPage(link, needed);
    EXPECT_EQ(link.Refusals,
              (std::vector<std::string>{
                  "lbetGPRSphone: Поле \"Номер телефона GPRS\" не может быть пустым: значение не "
                  "передано",
                  "lbetAccessPoint: Поле \"Точка доступа GPRS\" не может быть пустым: значение не "
                  "передано",
                  "lbetIp: Поле \"IP адрес сервера для GPRS соединения\" не может быть пустым: "
                  "значение не передано",
                  "lbetPswd: Поле \"Пароль для идентификации через GPRS\" не может быть пустым: "
                  "значение не передано"}));
    for (const char* keyword : {"+gphone", "+GAPN", "+IPadr", "+servpswd"})
        EXPECT_TRUE(bench.LinesStarting(keyword).empty()) << keyword;
    EXPECT_EQ(bench.Sim().Value("GAPN"), "apn.example");
    EXPECT_EQ(bench.Sim().Value("gprsname"), "user");
}

// A control character would end the command: the text is refused on its label, naming the field,
// and the rest goes. It is in the line's code page, so the write does not end at it.
TEST_P(GprsExchange, ATextWithAControlCharacterIsRefused) {
    for (const char* text : {"user\rname", "user\tname", "\x7f"}) {
        TGprsValues v = SampleValues();
        v.UserName = text;
        bench.Sim().ClearRecords();
        link.Clear();
        EXPECT_NO_THROW(WriteGprsPage(link, v));
        EXPECT_TRUE(link.RefusedOnly("lbetLoginGPRS",
                                     "Поле \"Имя пользователя GPRS\": нужен текст без управляющих "
                                     "символов; значение не передано"));
        EXPECT_TRUE(bench.LinesStarting("+gprsname").empty());
        EXPECT_EQ(bench.Lines().size(), kAllKeywords.size() - 1);
        EXPECT_EQ(bench.Sim().Value("GAPN"), "apn.example");
    }
    EXPECT_EQ(bench.Sim().Value("gprsname"), "internet"); // the unit's own, never replaced
}

// A text with a character outside Windows-1251 cannot be encoded for the line: the write ends
// where it comes to that text (the settings before it went, none after), and the error names the
// field (the log's line). The first such value of the page ends it, a number's or a text's; a
// control character before it is still refused on its label. Before, such a text was refused on
// its label and the rest of the page went.
TEST_P(GprsExchange, ATextOutsideTheCodePageEndsTheWriteThere) {
    const std::vector<std::string> toUser = {"+gphone", "+GAPN"};
    const std::vector<std::string> toUserAfterRefusal = {"+GAPN"};
    const std::vector<std::string> toServerPassword = {"+gphone",   "+GAPN",  "+gprsname",
                                                       "+gprspswd", "+IPadr", "+IPport"};
    const std::vector<std::string> toAlertPhone = {
        "+gphone", "+GAPN",     "+gprsname",  "+gprspswd", "+IPadr",
        "+IPport", "+servpswd", "+timegpres", "+gprsena",  "+activegsm"};
    const std::string userLine = "Поле \"Имя пользователя GPRS\": нужен текст из символов "
                                 "кодировки Windows-1251; значение не передано";
    struct Case {
        const char* name;
        std::function<void(TGprsValues&)> set;
        const std::vector<std::string>& sent;
        std::string line;
        size_t refusals;
    } cases[] = {
        {"a check mark", [](TGprsValues& v) { v.UserName = "имя✓"; }, toUser, userLine, 0},
        {"a CJK character", [](TGprsValues& v) { v.UserName = "用户"; }, toUser, userLine, 0},
        {"with a control character too", [](TGprsValues& v) { v.UserName = "a\r✓"; }, toUser,
         userLine, 0},
        {"before a port that is no number",
         [](TGprsValues& v) {
             v.UserName = "★";
             v.ServerPort = "30a5";
         },
         toUser, userLine, 0},
        {"after a refused dial number",
         [](TGprsValues& v) {
             v.DialNumber = "*99\t#";
             v.UserName = "★";
         },
         toUserAfterRefusal, userLine, 1},
        {"the server's word", [](TGprsValues& v) { v.ServerPassword = "Word✓"; }, toServerPassword,
         "Поле \"Пароль для идентификации через GPRS\": нужен текст из символов кодировки "
         "Windows-1251; значение не передано",
         0},
        {"the alert phone", [](TGprsValues& v) { v.AlertPhone = "+7916✓"; }, toAlertPhone,
         "Поле \"Телефон оповещения\": нужен текст из символов кодировки Windows-1251; значение "
         "не передано",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TGprsValues v = SampleValues();
        c.set(v);
        const std::string told =
            bench.WriteEndingAtUnencodedText([&](TPageLink& l) { WriteGprsPage(l, v); });
        EXPECT_EQ(told, c.line);
        EXPECT_EQ(SentSettings(bench), c.sent);
        EXPECT_EQ(link.Refusals.size(), c.refusals);
    }

    // A port that is no number before the text ends the write there, as a number.
    TGprsValues v = SampleValues();
    v.ServerPort = "30a5";
    v.ServerPassword = "Word✓";
    EXPECT_NE(bench.WriteEndingAtNoNumber([&](TPageLink& l) { WriteGprsPage(l, v); })
                  .find("Порт сервера для GPRS соединения"),
              std::string::npos);
}

TEST_P(GprsExchange, RefusalsMarkRed) {
    TGprsValues v = SampleValues();
    v.ServerPort = "70000"; // no port: not sent at all
    bench.Refuse("GAPN");
    WriteGprsPage(link, v);
    EXPECT_TRUE(bench.LinesStarting("+IPport").empty());
    EXPECT_EQ(link.Colour("lbetPort"), "red");
    EXPECT_EQ(link.Colour("lbetAccessPoint"), "red");
    EXPECT_EQ(link.Colour("lbetLoginGPRS"), "blue");

    link.Clear();
    ReadGprsPage(link, RestartTimeDefaultFirst);
    EXPECT_EQ(link.Colour("lbetAccessPoint"), "red");
    EXPECT_EQ(link.Value("etAccessPoint"), "<none>");
}

INSTANTIATE_TEST_SUITE_P(Links, GprsExchange, ::testing::Values(lkCable, lkModem));

} // namespace
