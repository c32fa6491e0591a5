/*
 * Checks the simulated unit against a fake host: each test feeds lines through Feed, lets the
 * host's clock run so that scheduled output goes out, and compares what the host collected with
 * the expected bytes. The unit keeps its settings in a store that tests also read and write
 * directly, beside a reply-shape switch set, a fault set and hooks (registered keywords, a line
 * filter, a raw-input handler) that tests install. Settings persist across requests within one
 * test, so in a table a later row may read back what an earlier row wrote.
 */
#include "tools/unitsim/SimUnit.h"

#include "tests/tools/unitsim/FakeHost.h"

#include <gtest/gtest.h>

namespace {

class SimUnitTest : public ::testing::Test {
protected:
    // Sends one line and returns everything the unit transmitted for it (scheduled parts too).
    std::string Ask(const std::string& line) {
        unit.Feed(line + "\r");
        host.Advance(10'000);
        return host.Take();
    }

    TFakeHost host;
    // Members are built in declaration order, so host must stay declared above unit, which is
    // constructed from it.
    TSimUnit unit{host};
};

struct Exchange {
    std::string line;
    std::string reply;
};

TEST_F(SimUnitTest, AnswersKeywordsAndBareWords) {
    // Rows run in order against one unit: "+object" first reads the factory 0050, and the third
    // row reads back the 0123 the second wrote. A write is answered with the keyword, ">" and the
    // value it stored.
    const Exchange table[] = {
        {"+object", "object>0050\r\nOK\r\n"},
        {"+object0123", "object>0123\r\nOK\r\n"},
        {"+object", "object>0123\r\nOK\r\n"},
        {"+objectAB", "ERROR\r\n"},
        // Keyword and value run together: the longest known keyword wins.
        {"+periodgs10078", "periodgs1>0078\r\nOK\r\n"},
        {"+periodgsm00B4", "periodgsm>00B4\r\nOK\r\n"},
        {"+periodgs1", "periodgs1>0078\r\nOK\r\n"},
        {"+activetim10258", "activetim1>0258\r\nOK\r\n"},
        {"+activetime", "activetime>FFFF\r\nOK\r\n"},
        {"+activetime0259", "ERROR\r\n"},
        // A service phone stores one blank as empty and answers it back empty.
        {"+ing3 ", "ing3>\r\nOK\r\n"},
        {"+ingA5551234", "ingA>5551234\r\nOK\r\n"},
        {"+ing3", "ing3>\r\nOK\r\n"},
        // Every other text keeps a blank as it came: the user name, its password, the alert
        // phone (no form of their keywords empties them).
        {"+gprsname ", "gprsname> \r\nOK\r\n"},
        {"+gprsname", "gprsname> \r\nOK\r\n"},
        {"+gprspswd ", "gprspswd> \r\nOK\r\n"},
        {"+alphon0+79161234567", "alphon0>+79161234567\r\nOK\r\n"},
        {"+alphon0 ", "alphon0> \r\nOK\r\n"},
        {"+alphon0", "alphon0> \r\nOK\r\n"},
        // Two blanks are a value of their own.
        {"+gprsname  ", "gprsname>  \r\nOK\r\n"},
        {"+GAPN ", "GAPN> \r\nOK\r\n"},
        {"+v", "v>REV 07.503.090\r\nOK\r\n"},
        {"+typepan", "typepan>38\r\nOK\r\n"},
        {"+MFLAG", "MFLAG>0000\r\nOK\r\n"},
        {"+MFLAG0000", "ERROR\r\n"},
        {"+mflag", "OK\r\n"},
        {"+v REV 08", "ERROR\r\n"},
        {"CABLE CONNECT", "OK\r\n"},
        {"CABLE DISCONNECT", "OK\r\n"},
        {"cable connect", "ERROR\r\n"},
        {"+CABLE CONNECT", "ERROR\r\n"},
        {"+nothing", "ERROR\r\n"},
        {"+", "ERROR\r\n"},
        {"hello", "ERROR\r\n"},
    };
    // Streaming the line into the failure message names the row that failed.
    for (const auto& e : table)
        EXPECT_EQ(Ask(e.line), e.reply) << e.line;
}

TEST_F(SimUnitTest, RefusesValuesTheUnitWouldNotTake) {
    // A zone value is 32 zeros and a last pair, 34 characters in all; the next two rows show that
    // both a last pair of "01" and a shorter run of zeros are refused.
    const std::string zoneOn = std::string(32, '0') + "00";
    const Exchange table[] = {
        {"+zone" + zoneOn, "zone>" + zoneOn + "\r\nOK\r\n"},
        {"+zone" + std::string(32, '0') + "01", "ERROR\r\n"},
        {"+zone" + std::string(30, '0') + "00", "ERROR\r\n"},
        {"+IPport65535", "IPport>65535\r\nOK\r\n"},
        {"+IPport65536", "ERROR\r\n"},
        {"+IPport30a", "ERROR\r\n"},
        {"+nspointFFDF", "nspoint>FFDF\r\nOK\r\n"},
        {"+nspointFFE0", "ERROR\r\n"},
        {"+edgeign04E2", "edgeign>04E2\r\nOK\r\n"},
        {"+edgeign4E2", "ERROR\r\n"},
        {"+edgeign04G2", "ERROR\r\n"},
        {"+dontsleep0F", "dontsleep>0F\r\nOK\r\n"},
        {"+dontsleep0E", "ERROR\r\n"},
        {"+wakefr00", "wakefr>00\r\nOK\r\n"},
        {"+wakefr01", "ERROR\r\n"},
        {"+servpswd12345678", "servpswd>12345678\r\nOK\r\n"},
        {"+servpswd123456789", "ERROR\r\n"},
        {"+GAPN" + std::string(36, 'a'), "ERROR\r\n"},
        {"+cursupp0500", "ERROR\r\n"},
    };
    for (const auto& e : table)
        EXPECT_EQ(Ask(e.line), e.reply) << e.line;
    // A refused write leaves the stored value alone.
    EXPECT_EQ(unit.Settings().Get("edgeign"), "04E2");
    // 65535 survives the refused 65536 and 30a.
    EXPECT_EQ(unit.Settings().Get("IPport"), "65535");
}

// A choice the unit was set to apart from the line (a fix time limit of 100 s) is taken back as
// it stands; another value outside the choices is still refused.
TEST_F(SimUnitTest, AChoiceTakesBackTheValueItHolds) {
    // Set writes past the line's checks, so 0064 is taken only while it is the held value; once
    // 012C is written through the line, 0064 is refused like any other value outside the choices.
    unit.Settings().Set("activetime", "0064");
    EXPECT_EQ(Ask("+activetime0064"), "activetime>0064\r\nOK\r\n");
    EXPECT_EQ(Ask("+activetime0065"), "ERROR\r\n");
    EXPECT_EQ(Ask("+activetime012C"), "activetime>012C\r\nOK\r\n");
    EXPECT_EQ(Ask("+activetime0064"), "ERROR\r\n");
}

TEST_F(SimUnitTest, FactoryValuesPassTheUnitsOwnChecks) {
    const TSettingStore& store = unit.Settings();
    // Every listed keyword must be found, and at factory state each value equals its factory
    // value.
    for (const std::string& keyword : store.Keywords()) {
        const TSettingStore::TSetting* s = store.Find(keyword);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Value, s->Factory) << keyword;
        // Empty text (an unset phone number) cannot be written from the line; everything else
        // that is writable must accept its own factory value.
        if (s->Kind != TSettingStore::skReadOnly && !s->Factory.empty()) {
            EXPECT_TRUE(TSettingStore::Accepts(*s, s->Factory)) << keyword;
        }
    }
    EXPECT_EQ(store.Get("zone"), std::string(32, '0') + "FF");
    EXPECT_EQ(store.Get("gphone"), "*99#");
    EXPECT_EQ(store.Get("servpswd"), "MildRain");
    EXPECT_TRUE(store.Has("alphon0") && store.Has("ing9") && store.Has("alphonF"));
}

TEST_F(SimUnitTest, WritesAreForgottenOnFactoryReset) {
    // The write goes through the line; ResetToFactory then brings object back to 0050.
    Ask("+object0777");
    unit.Settings().ResetToFactory();
    EXPECT_EQ(Ask("+object"), "object>0050\r\nOK\r\n");
}

TEST_F(SimUnitTest, ReplyShapeSwitches) {
    // With EchoKeyword off, a read answers with ">" and the value alone.
    unit.Shape().EchoKeyword = false;
    EXPECT_EQ(Ask("+object"), ">0050\r\nOK\r\n");
    EXPECT_EQ(Ask("+lookign"), ">FF\r\nOK\r\n");
    // With SetterEchoesValue off, a write answers with OK alone.
    unit.Shape().SetterEchoesValue = false;
    EXPECT_EQ(Ask("+object0051"), "OK\r\n");
    unit.Shape().EchoKeyword = true;
    // LineEnd replaces "\r\n" after both the value line and the OK.
    unit.Shape().LineEnd = "\r";
    EXPECT_EQ(Ask("+object"), "object>0051\rOK\r");
}

TEST_F(SimUnitTest, FlagClearAndSupplySeries) {
    // Only the lowercase "+mflag" clears the flags through the line, answering OK alone; the
    // uppercase form with a value is refused, as the first table shows.
    unit.Settings().Set("MFLAG", "3000");
    EXPECT_EQ(Ask("+MFLAG"), "MFLAG>3000\r\nOK\r\n");
    EXPECT_EQ(Ask("+mflag"), "OK\r\n");
    EXPECT_EQ(Ask("+MFLAG"), "MFLAG>0000\r\nOK\r\n");

    // Each "+cursupp" read takes the next value of the series and wraps to the first after the
    // last: 04B0, 04C4, 04B0.
    unit.SetSupplySeries({"04B0", "04C4"});
    EXPECT_EQ(Ask("+cursupp"), "cursupp>04B0\r\nOK\r\n");
    EXPECT_EQ(Ask("+cursupp"), "cursupp>04C4\r\nOK\r\n");
    EXPECT_EQ(Ask("+cursupp"), "cursupp>04B0\r\nOK\r\n");
}

TEST_F(SimUnitTest, CableSessionFollowsTheBareWords) {
    EXPECT_FALSE(unit.CableSession());
    Ask("CABLE CONNECT");
    EXPECT_TRUE(unit.CableSession());
    Ask("CABLE DISCONNECT");
    EXPECT_FALSE(unit.CableSession());
}

// Without a carriage return nothing is answered; the host is read without advancing the clock,
// since immediate replies go out at once.
TEST_F(SimUnitTest, LinesAreAssembledAcrossChunks) {
    unit.Feed("+ob");
    EXPECT_EQ(host.Take(), "");
    // The stray LF and the empty line between the two requests draw no reply and leave no entry in
    // Lines; recorded lines carry no terminator.
    unit.Feed("ject\r\n\r+v\r");
    EXPECT_EQ(host.Take(), "object>0050\r\nOK\r\nv>REV 07.503.090\r\nOK\r\n");
    EXPECT_EQ(unit.Lines(), (std::vector<std::string>{"+object", "+v"}));
}

TEST_F(SimUnitTest, ReplyFaults) {
    struct Case {
        const char* name;
        TUnitFaults faults;
        std::string reply;
    };
    // Each case gets a fault set of its own, with one fault switched on.
    TUnitFaults dropOk;
    dropOk.DropOk = true;
    TUnitFaults cut;
    // CutAfter 8 keeps only the first eight bytes, "object>0".
    cut.CutAfter = 8;
    TUnitFaults garbage;
    garbage.Garbage = std::string("\x00\xFF#", 3);
    TUnitFaults error;
    error.AnswerError = true;
    TUnitFaults silent;
    silent.Silent = true;
    TUnitFaults okAs;
    okAs.OkAs = "OK#";
    TUnitFaults okAsElsewhere;
    okAsElsewhere.OkAs = "AOK";
    // OkAs only applies to replies to OkAsKeyword, so "+object" gets a plain OK while "CABLE
    // CONNECT" gets "AOK".
    okAsElsewhere.OkAsKeyword = "CABLE CONNECT";
    TUnitFaults nameNoise;
    nameNoise.NameNoise = "A";
    const Case cases[] = {
        {"drop ok", dropOk, "object>0050\r\n"},
        {"noise after ok", okAs, "object>0050\r\nOK#\r\n"},
        {"a letter before another request's ok", okAsElsewhere, "object>0050\r\nOK\r\n"},
        {"a letter before the name", nameNoise, "Aobject>0050\r\nOK\r\n"},
        {"cut", cut, "object>0"},
        {"garbage", garbage, std::string("\x00\xFF#", 3) + "object>0050\r\nOK\r\n"},
        {"error", error, "ERROR\r\n"},
        {"silent", silent, ""},
    };
    for (const auto& c : cases) {
        // Assigning replaces the whole fault set, so faults of earlier cases do not add up.
        unit.Faults() = c.faults;
        EXPECT_EQ(Ask("+object"), c.reply) << c.name;
    }
    unit.Faults() = okAsElsewhere;
    EXPECT_EQ(Ask("CABLE CONNECT"), "AOK\r\n");
    // Neither a refused nor an unanswered write is carried out.
    unit.Faults() = error;
    Ask("+object0999");
    unit.Faults() = silent;
    Ask("+object0998");
    // Object still holds its factory 0050 after both the refused and the unanswered write.
    EXPECT_EQ(unit.Settings().Get("object"), "0050");
}

TEST_F(SimUnitTest, DelayAndSplitAreScheduled) {
    unit.Faults().DelayMs = 500;
    unit.Faults().SplitGapMs = 200;
    // "object>0050\r\n" is 13 bytes, so 14 puts the cut after the "O".
    unit.Faults().SplitAt = 14; // between the "O" and the "K"
    unit.Feed("+object\r");
    // Traced: the delay lets the first part out at 500, and the gap lets the second out 200 later,
    // at 700.
    host.Advance(499);
    EXPECT_EQ(host.Take(), "");
    host.Advance(1);
    EXPECT_EQ(host.Take(), "object>0050\r\nO");
    host.Advance(199);
    EXPECT_EQ(host.Take(), "");
    host.Advance(1);
    EXPECT_EQ(host.Take(), "K\r\n");
}

TEST_F(SimUnitTest, OneNamedRequestIsRefused) {
    // RefuseKeyword refuses both the read and the write of periodgsm, which keeps its 000A.
    unit.Faults().RefuseKeyword = "periodgsm";
    EXPECT_EQ(Ask("+periodgsm0078"), "ERROR\r\n");
    EXPECT_EQ(Ask("+periodgsm"), "ERROR\r\n");
    EXPECT_EQ(unit.Settings().Get("periodgsm"), "000A"); // not carried out
    // A longer keyword that begins with the same letters is another request.
    EXPECT_EQ(Ask("+periodgs1"), "periodgs1>0078\r\nOK\r\n");
    EXPECT_EQ(Ask("+object"), "object>0050\r\nOK\r\n");
    // Bare words are named as they stand.
    unit.Faults().RefuseKeyword = "CABLE CONNECT";
    // A refused bare word is not carried out either, so no cable session starts.
    EXPECT_EQ(Ask("CABLE CONNECT"), "ERROR\r\n");
    EXPECT_FALSE(unit.CableSession());
}

TEST_F(SimUnitTest, OneNamedRequestIsLeftUnanswered) {
    // SilentKeyword sends nothing for that keyword and does not carry out its write.
    unit.Faults().SilentKeyword = "periodgsm";
    EXPECT_EQ(Ask("+periodgsm0078"), "");
    EXPECT_EQ(unit.Settings().Get("periodgsm"), "000A"); // not carried out
    EXPECT_EQ(Ask("+object"), "object>0050\r\nOK\r\n");
}

TEST_F(SimUnitTest, OneNamedRequestIsAnsweredLateAndTwice) {
    unit.Faults().LateKeyword = "object";
    // The first answer comes at 3300 and the repeat 500 later, at 3800; the Advance calls step to
    // one before and exactly at each.
    unit.Faults().LateMs = 3300;
    unit.Faults().RepeatMs = 500;
    unit.Feed("+object\r");
    host.Advance(3299);
    EXPECT_EQ(host.Take(), "");
    host.Advance(1);
    EXPECT_EQ(host.Take(), "object>0050\r\nOK\r\n");
    host.Advance(499);
    EXPECT_EQ(host.Take(), "");
    host.Advance(1);
    EXPECT_EQ(host.Take(), "object>0050\r\nOK\r\n");
    // Other requests are answered at once, and only once.
    unit.Feed("+periodgsm\r");
    // Advancing by zero flushes output that is already due; the later 10'000 shows that no repeat
    // follows for other keywords.
    host.Advance(0);
    EXPECT_EQ(host.Take(), "periodgsm>000A\r\nOK\r\n");
    host.Advance(10'000);
    EXPECT_EQ(host.Take(), "");
}

TEST_F(SimUnitTest, ScriptedRepliesComeFirstThenNormalService) {
    // Scripted replies are spent one per line in the order given; the empty script sends nothing.
    // The third request reads 0050, so neither scripted write was carried out.
    unit.ScriptReply("ERROR\r\n");
    unit.ScriptReply("");
    EXPECT_EQ(Ask("+object0100"), "ERROR\r\n");
    EXPECT_EQ(Ask("+object0101"), "");
    EXPECT_EQ(Ask("+object"), "object>0050\r\nOK\r\n");
}

TEST_F(SimUnitTest, PartsPlugInThroughTheTables) {
    // A history ring answers "read" with record lines; "reader" is a different, longer keyword.
    unit.RegisterKeyword("read", [](const TUnitRequest& r) {
        // "+readFFDFFFDF" reaches "read" with value "FFDFFFDF"; its first four characters head the
        // record line, "FFDF>" and 54 "F".
        return TUnitReply::LinesThenOk({r.Value.substr(0, 4) + ">" + std::string(54, 'F')});
    });
    // "+reader" picks "reader" over "read", the longest registered keyword that matches.
    unit.RegisterKeyword("reader", [](const TUnitRequest&) { return TUnitReply::Ok(); });
    EXPECT_EQ(Ask("+readFFDFFFDF"), "FFDF>" + std::string(54, 'F') + "\r\nOK\r\n");
    EXPECT_EQ(Ask("+reader"), "OK\r\n");

    // A bootloader state sees every line before the tables.
    unit.SetLineFilter([](const std::string& line) -> std::optional<TUnitReply> {
        if (line == "+v")
            return TUnitReply::RawBytes("BootLdr v1.0\r\nOK\r\n");
        return std::nullopt;
    });
    EXPECT_EQ(Ask("+v"), "BootLdr v1.0\r\nOK\r\n");
    EXPECT_EQ(Ask("+object"), "object>0050\r\nOK\r\n");
    unit.SetLineFilter(nullptr);

    // A pass-through takes raw bytes until it hands the line back.
    std::string raw;
    // While a raw handler is set, bytes reach it as they come and no line is assembled or
    // answered; it removes itself from within the callback once "OFF\r" has arrived, after which
    // "+v" is served normally again.
    unit.SetRawInput([&](std::string_view bytes) {
        raw += bytes;
        if (raw.find("OFF\r") != std::string::npos)
            unit.SetRawInput(nullptr);
    });
    unit.Feed(std::string("\xA0\xA2\x00\x02", 4));
    unit.Feed("OFF\r");
    EXPECT_EQ(host.Take(), "");
    EXPECT_EQ(raw, std::string("\xA0\xA2\x00\x02OFF\r", 8));
    EXPECT_EQ(Ask("+v"), "v>REV 07.503.090\r\nOK\r\n");
}

TEST_F(SimUnitTest, PowerUpChatterGoesOutUnasked) {
    // "AT\r" goes out at once and "AT+CFUN=1\r" after the 3000 given.
    unit.PowerUpChatter(3000);
    EXPECT_EQ(host.Take(), "AT\r");
    host.Advance(3000);
    EXPECT_EQ(host.Take(), "AT+CFUN=1\r");
}

} // namespace
