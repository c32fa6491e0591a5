// Values as the unit holds them come back whole and go back unchanged on both links, whatever
// letters they hold (the terminator "OK", the refusal "ERROR", the modem's result words) and
// whatever noise comes before the reply on its line; an empty text is never sent as a bare
// keyword, which the unit would take as a read.

#include "device/DevQuorvan.h"
#include "device/FirmwareVersion.h"

#include "tests/device/UnitLink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using TGet = std::function<bool(TDevQuorvan&, std::string&)>;
using TSet = std::function<bool(TDevQuorvan&, const std::string&)>;

// Bytes of line noise: zero bytes and 0xFF, which the link leaves out before a value line's ">",
// and a stray character.
const std::string kNoise("\0\xFF~\0\xFF", 5);

// One setting as the unit holds it: the getter must give Decoded after one request, and the
// setter, given Decoded, must send SetLine and leave Stored in the unit.
struct TWholeValueCase {
    const char* Name;
    const char* Keyword;
    std::string Stored;
    std::string Noise; // sent before every reply of the unit
    TGet Get;
    std::string Decoded;
    TSet Set;
    std::string SetLine;
};

void PrintTo(const TWholeValueCase& c, std::ostream* os) {
    *os << c.Name;
}

TWholeValueCase Text(const char* name, const char* keyword, const std::string& value,
                     const std::string& noise = std::string()) {
    using D = TDevQuorvan;
    struct TAccess {
        const char* Keyword;
        TGet Get;
        TSet Set;
    };
    const TAccess access[] = {
        {"GAPN", &D::GetGprsApn, &D::SetGprsApn},
        {"gphone", &D::GetGprsPhone, &D::SetGprsPhone},
        {"gprsname", &D::GetGprsName, &D::SetGprsName},
        {"gprspswd", &D::GetGprsPassword, &D::SetGprsPassword},
        {"IPadr", &D::GetIpAddress, &D::SetIpAddress},
        {"servpswd", &D::GetServerPassword, &D::SetServerPassword},
        {"alphon0", [](D& d, std::string& v) { return d.GetAlarmPhone(0, v); },
         [](D& d, const std::string& v) { return d.SetAlarmPhone(0, v); }},
        {"ing4", [](D& d, std::string& v) { return d.GetServicePhone(4, v); },
         [](D& d, const std::string& v) { return d.SetServicePhone(4, v); }},
    };
    for (const TAccess& a : access) {
        if (std::string(a.Keyword) == keyword) {
            return {name,  keyword, value, noise,
                    a.Get, value,   a.Set, std::string("+") + keyword + value + "\r"};
        }
    }
    ADD_FAILURE() << "no text keyword " << keyword;
    return {};
}

// A text case whose value the unit holds as these Windows-1251 bytes.
TWholeValueCase InUnitCodePage(TWholeValueCase c, const std::string& stored) {
    c.Stored = stored;
    c.SetLine = "+" + std::string(c.Keyword) + stored + "\r";
    return c;
}

std::vector<TWholeValueCase> WholeValueCases() {
    return {
        // The terminator's letters inside a value, in every case.
        Text("apn_BOOK", "GAPN", "WWW.BOOK.RU"),
        Text("apn_book", "GAPN", "internet.book.ru"),
        Text("server_password_Lookout", "servpswd", "Lookout"),
        Text("password_OK", "gprspswd", "OK"),
        Text("user_Ok", "gprsname", "Ok"),
        Text("phone_ok", "gphone", "*99#ok"),
        // The refusal's letters.
        Text("apn_error", "GAPN", "error"),
        Text("server_password_Terror12", "servpswd", "Terror12"),
        Text("user_ERROR", "gprsname", "ERROR"),
        // The modem's result words.
        Text("password_busybee", "gprspswd", "busybee"),
        Text("user_busy", "gprsname", "BUSY"),
        Text("user_no_carrier", "gprsname", "no carrier"),
        Text("address_disconnect", "IPadr", "disconnect"),
        Text("alarm_phone_no_answer", "alphon0", "NO ANSWER"),
        Text("service_phone_no_dialtone", "ing4", "no dialtone"),
        // The letter "я" is the byte 0xFF on the line, which is left out as noise elsewhere.
        InUnitCodePage(Text("password_ya", "gprspswd", "моя-я"), "\xEC\xEE\xFF-\xFF"),
        InUnitCodePage(Text("user_ya_after_noise", "gprsname", "Яков я", kNoise),
                       "\xDF\xEA\xEE\xE2 \xFF"),
        InUnitCodePage(Text("apn_ya_alone", "GAPN", "я", kNoise), "\xFF"),
        // Noise before the keyword on the reply's line.
        Text("apn_after_noise", "GAPN", "WWW.BOOK.RU", kNoise),
        {"period_after_noise", "periodgsm", "000A", kNoise,
         [](TDevQuorvan& d, std::string& out) {
             int32_t minutes = -1;
             const bool ok = d.GetPeriodGsm(minutes);
             out = std::to_string(minutes);
             return ok;
         },
         "10", [](TDevQuorvan& d, const std::string& v) { return d.SetPeriodGsm(std::stoul(v)); },
         "+periodgsm000A\r"},
    };
}

class WholeValues : public testing::TestWithParam<std::tuple<TWholeValueCase, TLinkKind>> {};

TEST_P(WholeValues, ReadBackWholeAndWriteBackUnchanged) {
    const TWholeValueCase& c = std::get<0>(GetParam());
    TUnitLink link(std::get<1>(GetParam()));
    link.Sim().SetValue(c.Keyword, c.Stored);
    TUnitFaults faults;
    faults.Garbage = c.Noise;
    link.Sim().SetFaults(faults);

    std::string decoded;
    bool read = false;
    EXPECT_NO_THROW(read = c.Get(link.Dev(), decoded));
    EXPECT_TRUE(read);
    EXPECT_EQ(decoded, c.Decoded);
    // The first reply was taken: no try was repeated.
    EXPECT_EQ(link.Sent(), std::string("+") + c.Keyword + "\r");

    // The page writes back what it read; the unit held something else meanwhile.
    link.Sim().SetValue(c.Keyword, "0000");
    link.Sim().ClearRecords();
    bool written = false;
    EXPECT_NO_THROW(written = c.Set(link.Dev(), decoded));
    EXPECT_TRUE(written);
    EXPECT_EQ(link.Sent(), c.SetLine);
    EXPECT_EQ(link.Sim().Value(c.Keyword), c.Stored);

    if (link.Modem() != nullptr) {
        EXPECT_TRUE(link.Modem()->InCall());
    }
    EXPECT_FALSE(link.Log().Has("Внимание")) << "a reply was taken without its \"OK\"";
}

std::string CaseName(const testing::TestParamInfo<WholeValues::ParamType>& info) {
    return std::string(std::get<0>(info.param).Name) +
           (std::get<1>(info.param) == lkCable ? "_cable" : "_modem");
}

INSTANTIATE_TEST_SUITE_P(ReplyWordsAndNoise, WholeValues,
                         testing::Combine(testing::ValuesIn(WholeValueCases()),
                                          testing::Values(lkCable, lkModem)),
                         CaseName);

TEST(DevQuorvanNoise, TheVersionIsReadThroughNoiseAndParsesOnBothLinks) {
    for (TLinkKind kind : {lkCable, lkModem}) {
        TUnitLink link(kind);
        TUnitFaults faults;
        faults.Garbage = kNoise;
        link.Sim().SetFaults(faults);
        std::string text;
        EXPECT_TRUE(link.Dev().GetVersionText(text)) << (kind == lkCable ? "cable" : "modem");
        EXPECT_EQ(text, "REV 07.503.090");
        EXPECT_EQ(link.Sent(), "+v\r");
        TFirmwareVersion version;
        EXPECT_NO_THROW(ParseFirmwareVersion(text, version));
        EXPECT_EQ(version.Shell, 503);
        EXPECT_EQ(version.Build, 90);
    }
}

// The simulated unit's "--garbage" (00 FF 23 00 7E FF before every reply) leaves "#~" before
// its "OK" and its "ERROR" on their lines: the session words, a write answered by "OK" alone and a
// read are each taken at their first try on both links, and a refusal ends each try at once.
TEST(DevQuorvanNoise, AnOkAfterLineNoiseIsTheUnitsOk) {
    const std::string garbage("\0\xFF#\0~\xFF", 6);
    for (TLinkKind kind : {lkCable, lkModem}) {
        SCOPED_TRACE(kind == lkCable ? "cable" : "modem");
        TUnitLink link(kind);
        TReplyShape shape;
        shape.SetterEchoesValue = false;
        link.Sim().SetShape(shape);
        TUnitFaults faults;
        faults.Garbage = garbage;
        link.Sim().SetFaults(faults);

        std::string sent;
        if (kind == lkCable) {
            EXPECT_TRUE(link.Dev().CableConnect());
            sent += "CABLE CONNECT\r";
        }
        EXPECT_TRUE(link.Dev().SetPeriodGsm(10));
        int32_t minutes = -1;
        EXPECT_TRUE(link.Dev().GetPeriodGsm(minutes));
        EXPECT_EQ(minutes, 10);
        sent += "+periodgsm000A\r+periodgsm\r";
        if (kind == lkCable) {
            EXPECT_TRUE(link.Dev().CableDisconnect());
            sent += "CABLE DISCONNECT\r";
        }
        EXPECT_EQ(link.Sent(), sent);
        EXPECT_FALSE(link.Log().Has("Внимание")) << "a reply was taken without its \"OK\"";

        faults.RefuseKeyword = "periodgsm";
        link.Sim().SetFaults(faults);
        link.Sim().ClearRecords();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(link.Dev().SetPeriodGsm(11));
        const auto spent = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(link.Sent(), "+periodgsm000B\r+periodgsm000B\r+periodgsm000B\r");
        // Three tries of 3 s (4.5 s in the call) each, had the refusals been waited out.
        EXPECT_LT(spent, std::chrono::milliseconds(3000)) << "a refusal waited out its time limit";
        EXPECT_EQ(link.Sim().Value("periodgsm"), "000A");
    }
}

// Line noise around the unit's words, each taken at the first try on both links: noise after the
// "OK" of a read and of a write; a letter, or a byte above 0x7F, before the "OK" that is a
// session word's or a write's whole answer; a letter before a value's name (before, each made
// every try wait out its limit, failed the connect, or told the read as refused).
TEST(DevQuorvanNoise, NoiseAroundTheUnitsWordsIsLeftOut) {
    struct Case {
        const char* name;
        TUnitFaults faults;
    };
    TUnitFaults okNoise;
    okNoise.OkAs = "OK#";
    TUnitFaults letter;
    letter.OkAs = "AOK";
    letter.OkAsKeyword = "CABLE CONNECT";
    TUnitFaults cyrillic;
    cyrillic.OkAs = "\xC0OK";
    cyrillic.OkAsKeyword = "object";
    TUnitFaults name;
    name.NameNoise = "A";
    const Case cases[] = {
        {"noise after OK", okNoise},
        {"a letter before the session word's OK", letter},
        {"a Cyrillic byte before a write's OK", cyrillic},
        {"a letter before the value's name", name},
    };
    for (TLinkKind kind : {lkCable, lkModem}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (kind == lkCable ? ", cable" : ", modem"));
            TUnitLink link(kind);
            link.Sim().SetFaults(c.faults);
            std::string sent;
            if (kind == lkCable) {
                EXPECT_TRUE(link.Dev().CableConnect());
                sent += "CABLE CONNECT\r";
            }
            EXPECT_TRUE(link.Dev().SetObjectNumber(51));
            int32_t minutes = -1;
            EXPECT_TRUE(link.Dev().GetPeriodGsm(minutes));
            EXPECT_EQ(minutes, 10);
            sent += "+object0051\r+periodgsm\r";
            EXPECT_EQ(link.Sent(), sent);
            EXPECT_EQ(link.Sim().Value("object"), "0051");
            EXPECT_FALSE(link.Log().Has("Внимание")) << "a reply was taken without its \"OK\"";
        }
    }
}

TEST(DevQuorvanNoise, ALineThatNamesAnotherKeywordIsStillSetAside) {
    // "nspoint" ends with "point": its late reply is not the answer to "point".
    TUnitLink link(lkCable);
    link.Sim().SetValue("nspoint", "0010");
    link.Sim().SetValue("point", "01A0");
    TUnitFaults faults;
    faults.DelayMs = 1000;
    faults.LateKeyword = "nspoint";
    faults.LateMs = 3000 + 300 - faults.DelayMs;
    faults.RepeatMs = 600;
    link.Sim().SetFaults(faults);
    std::string unsent;
    EXPECT_TRUE(link.Dev().GetNsPoint(unsent));
    EXPECT_EQ(unsent, "0010");
    int32_t point = 0;
    EXPECT_TRUE(link.Dev().GetPointCount(point));
    EXPECT_EQ(point, 0x1A0);
    EXPECT_TRUE(link.Log().Has("Пропущен ответ на другой запрос: nspoint>0010"));
}

// ---- empty values --------------------------------------------------------------------------

TEST(DevQuorvanEmptyValues, AnEmptyTextIsRefusedBeforeSendingAndSaysWhy) {
    using D = TDevQuorvan;
    struct Case {
        const char* keyword;
        const char* field;
        std::function<bool(D&)> set;
    };
    const Case cases[] = {
        {"GAPN", "Точка доступа GPRS", [](D& d) { return d.SetGprsApn(""); }},
        {"gphone", "Номер телефона GPRS", [](D& d) { return d.SetGprsPhone(""); }},
        {"IPadr", "IP адрес сервера для GPRS соединения", [](D& d) { return d.SetIpAddress(""); }},
        {"servpswd", "Пароль для идентификации через GPRS",
         [](D& d) { return d.SetServerPassword(""); }},
        {"activetime", "Максимальное время для GPS фиксации",
         [](D& d) { return d.SetActiveTime(""); }},
    };
    for (TLinkKind kind : {lkCable, lkModem}) {
        TUnitLink link(kind);
        for (const Case& c : cases) {
            link.Sim().SetValue(c.keyword, "FFFF");
            link.Sim().ClearRecords();
            link.Log().Clear();
            EXPECT_FALSE(c.set(link.Dev())) << c.keyword;
            EXPECT_EQ(link.Sent(), "") << c.keyword;
            EXPECT_EQ(link.Sim().Value(c.keyword), "FFFF") << c.keyword;
            EXPECT_TRUE(link.Log().Has(std::string("Поле \"") + c.field +
                                       "\" не может быть пустым: значение не передано"))
                << c.keyword;
            EXPECT_FALSE(link.Log().Has(c.keyword)) << "the field is named, not the keyword";
        }
    }
}

// A service phone has a form the unit stores as empty: one blank. The unit then holds it empty
// and answers it back empty. (The user name, its password and the alert phone have none: their
// setters refuse an empty text, DevQuorvanSetters.)
TEST(DevQuorvanEmptyValues, AClearableTextGoesAsOneBlankAndComesBackEmpty) {
    using D = TDevQuorvan;
    struct Case {
        const char* keyword;
        std::function<bool(D&, const std::string&)> set;
        std::function<bool(D&, std::string&)> get;
    };
    const Case cases[] = {
        {"ing2", [](D& d, const std::string& t) { return d.SetServicePhone(2, t); },
         [](D& d, std::string& t) { return d.GetServicePhone(2, t); }},
    };
    for (TLinkKind kind : {lkCable, lkModem}) {
        TUnitLink link(kind);
        for (const Case& c : cases) {
            link.Sim().SetValue(c.keyword, "+79161234567");
            link.Sim().ClearRecords();
            EXPECT_TRUE(c.set(link.Dev(), "")) << c.keyword;
            EXPECT_EQ(link.Sent(), std::string("+") + c.keyword + " \r");
            EXPECT_EQ(link.Sim().Value(c.keyword), "") << c.keyword;
            link.Sim().ClearRecords();
            std::string text = "stale";
            EXPECT_TRUE(c.get(link.Dev(), text)) << c.keyword;
            EXPECT_EQ(text, "") << c.keyword;
            EXPECT_EQ(link.Sim().ToPc().find(std::string(c.keyword) + "> "), std::string::npos)
                << link.Sim().ToPc();
        }
    }
}

} // namespace
