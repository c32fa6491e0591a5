// The service phone numbers page's reader and writer against quorvan4-unitsim, on the cable and
// through the modem.

#include "app/pages/phones/PhonesExchange.h"

#include "tests/app/support/RecordingPageLink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pagetest::TPageBench;

std::string Cell(int row) {
    return "SG1[1," + std::to_string(row) + "]";
}

class PhonesExchange : public ::testing::TestWithParam<TLinkKind> {
protected:
    TPageBench bench{GetParam()};
    pagetest::TRecordingPageLink& link = bench.Link();
};

TEST_P(PhonesExchange, ReadFillsTheRowsTheUnitHolds) {
    bench.Sim().SetValue("enaing", "00");
    bench.Sim().SetValue("ing0", "+79161112233");
    bench.Sim().SetValue("ing7", "89030001122");
    ReadPhonesPage(link);
    std::vector<std::string> asked = {"+enaing"};
    for (const char digit : std::string("0123456789"))
        asked.push_back(std::string("+ing") + digit);
    EXPECT_EQ(bench.Lines(), asked);
    EXPECT_EQ(link.Value("cbPhones"), "true");
    EXPECT_EQ(link.Colour("lbPhones"), "blue");
    EXPECT_EQ(link.Value(Cell(1)), "+79161112233");
    EXPECT_EQ(link.Value(Cell(8)), "89030001122");
    EXPECT_EQ(link.Value(Cell(2)), "");
}

TEST_P(PhonesExchange, FailedReadLeavesItsCellAlone) {
    bench.Sim().SetValue("ing3", "+79160000003");
    bench.Refuse("ing3");
    ReadPhonesPage(link);
    EXPECT_EQ(link.Value(Cell(4)), "<none>");
    EXPECT_EQ(link.Value(Cell(5)), "");
    for (const std::string& shown : link.Shown)
        EXPECT_EQ(shown.find("ERROR"), std::string::npos) << shown;

    bench.Refuse("enaing");
    link.Clear();
    ReadPhonesPage(link);
    EXPECT_EQ(link.Colour("lbPhones"), "red");
    EXPECT_EQ(link.Value("cbPhones"), "<none>");
}

TEST_P(PhonesExchange, EmptyGridSwitchesTheNumbersOff) {
    TPhonesValues values;
    values.Enabled = true;
    TPhoneRows unwritten{};
    WritePhonesPage(link, values, unwritten);
    std::vector<std::string> sent = {"+enaingFF"};
    for (const char digit : std::string("0123456789"))
        sent.push_back(std::string("+ing") + digit + " ");
    EXPECT_EQ(bench.Lines(), sent);
    EXPECT_EQ(link.Shown, (std::vector<std::string>{"cbPhones=false"}));
    EXPECT_EQ(link.Colour("lbPhones"), "blue");
    EXPECT_EQ(bench.Sim().Value("enaing"), "FF");
}

// Numbers read from the unit and left untouched go back as they came, the empty ones as the unit's
// empty form. Before, an empty number the unit held was not sent.
TEST_P(PhonesExchange, UntouchedNumbersGoBackAndEmptyOnesAsTheEmptyForm) {
    bench.Sim().SetValue("ing2", "+79160000002");
    TPhonesValues values;
    values.Enabled = true;
    values.Numbers[2] = "+79160000002";
    values.Unit.Set("enaing", {TValueOrigin::Unit, true, std::string("00")});
    for (int n = 0; n < ServicePhoneCount; ++n)
        values.Unit.Set("ing" + std::to_string(n),
                        {TValueOrigin::Unit, true, values.Numbers[static_cast<size_t>(n)]});
    TPhoneRows unwritten{};
    WritePhonesPage(link, values, unwritten);
    std::vector<std::string> sent = {"+enaing00"};
    for (int n = 0; n < ServicePhoneCount; ++n)
        sent.push_back("+ing" + std::to_string(n) + (n == 2 ? "+79160000002" : " "));
    EXPECT_EQ(bench.Lines(), sent);
    for (int n = 0; n < ServicePhoneCount; ++n)
        EXPECT_EQ(bench.Sim().Value("ing" + std::to_string(n)),
                  values.Numbers[static_cast<size_t>(n)])
            << n;
    EXPECT_TRUE(link.Refusals.empty());
    EXPECT_EQ(unwritten, TPhoneRows{});
}

TEST_P(PhonesExchange, WriteThenReadBack) {
    TPhonesValues values;
    values.Enabled = true;
    values.Numbers[0] = "+79161112233";
    values.Numbers[9] = std::string(30, '5');
    TPhoneRows unwritten{};
    WritePhonesPage(link, values, unwritten);
    EXPECT_EQ(bench.LinesStarting("+enaing"), (std::vector<std::string>{"+enaing00"}));
    EXPECT_EQ(bench.LinesStarting("+ing9"),
              (std::vector<std::string>{"+ing9" + values.Numbers[9]}));
    EXPECT_TRUE(link.Shown.empty());

    link.Clear();
    ReadPhonesPage(link);
    EXPECT_EQ(link.Value("cbPhones"), "true");
    for (int n = 0; n < ServicePhoneCount; ++n)
        EXPECT_EQ(link.Value(Cell(n + 1)), values.Numbers[static_cast<size_t>(n)]) << n;
}

// A control character would end the command: its number is refused, named, its row returned as
// not taken, and the other numbers go.
TEST_P(PhonesExchange, ANumberWithAControlCharacterIsRefused) {
    TPhonesValues values;
    values.Enabled = true;
    values.Numbers[0] = "+79161112233";
    values.Numbers[1] = "+7916\r+79160000000";
    values.Numbers[2] = "+79163334455";
    TPhoneRows failed{};
    EXPECT_NO_THROW(WritePhonesPage(link, values, failed));
    EXPECT_EQ(link.Refusals, (std::vector<std::string>{": Поле \"Инженерный номер 2\": нужен текст "
                                                       "без управляющих символов; значение не "
                                                       "передано"}));
    EXPECT_TRUE(bench.LinesStarting("+ing1").empty());
    EXPECT_EQ(bench.Lines().size(), 10u); // the switch and nine numbers
    EXPECT_EQ(bench.Sim().Value("ing2"), "+79163334455");
    for (int n = 0; n < ServicePhoneCount; ++n)
        EXPECT_EQ(failed[static_cast<size_t>(n)], n == 1) << n;
}

// A number with a character outside Windows-1251 cannot be encoded for the line: the write ends
// at it (the switch and the numbers before it went, none after) and the error names the number
// (the log's line). Every number was checked first: one too long further on is still refused.
// Before, such a number was refused and the rest went.
TEST_P(PhonesExchange, ANumberOutsideTheCodePageEndsTheWriteThere) {
    TPhonesValues values;
    values.Enabled = true;
    values.Numbers[0] = "+79161112233";
    values.Numbers[3] = "+7916✓";
    values.Numbers[5] = "+79165556677";
    values.Numbers[9] = std::string(31, '5');
    TPhoneRows unwritten{};
    const std::string told = bench.WriteEndingAtUnencodedText(
        [&](TPageLink& l) { WritePhonesPage(l, values, unwritten); });
    EXPECT_EQ(told, "Поле \"Инженерный номер 4\": нужен текст из символов кодировки Windows-1251; "
                    "значение не передано");
    EXPECT_EQ(bench.Lines(),
              (std::vector<std::string>{"+enaing00", "+ing0+79161112233", "+ing1 ", "+ing2 "}));
    EXPECT_EQ(link.Refusals.size(), 1u);
    EXPECT_NE(link.Refusals[0].find("Инженерный номер 10"), std::string::npos) << link.Refusals[0];
    EXPECT_EQ(bench.Sim().Value("ing5"), "");
    // The rows not written are known when the write ends: the one it ended at and the one
    // refused for its length; the rows sent before it went, and those after it are only not
    // reached.
    for (int n = 0; n < ServicePhoneCount; ++n)
        EXPECT_EQ(unwritten[static_cast<size_t>(n)], n == 3 || n == 9) << n;
}

INSTANTIATE_TEST_SUITE_P(Links, PhonesExchange, ::testing::Values(lkCable, lkModem));

} // namespace
