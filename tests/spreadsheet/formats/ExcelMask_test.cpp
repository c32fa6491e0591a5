#include "spreadsheet/formats/ExcelMask.h"

#include "tests/support/ErrorMessage.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

std::string Render(const std::string& mask, double value,
                   const TFormatSettings& settings = TFormatSettings::Invariant()) {
    TExcelMask m(settings);
    m.SetMask(mask);
    return m.FormatNumber(value);
}

struct RenderCase {
    const char* mask;
    double value;
    const char* text;
};

// Each value rendered with its mask, with the invariant settings.
void ExpectRenders(std::initializer_list<RenderCase> cases) {
    for (const RenderCase& c : cases)
        EXPECT_EQ(Render(c.mask, c.value), c.text) << c.mask << " " << c.value;
}

} // namespace

TEST(ExcelMask, LengthLimit) {
    TExcelMask m;
    EXPECT_NO_THROW(m.SetMask(std::string(255, '0')));
    EXPECT_EQ(ErrorMessage([&] { m.SetMask(std::string(256, '0')); }),
              "Format string more than 255 characthers");
    // Counted in characters: 255 two-byte letters pass.
    std::string wide;
    for (int i = 0; i < 255; ++i)
        wide += "\xD0\x96";
    EXPECT_NO_THROW(m.SetMask(wide));
}

TEST(ExcelMask, Numbers) {
    ExpectRenders({
        {"0.00", 3.14159, "3.14"},
        {"#,##0", 1234567, "1,234,567"},
        {"0%", 0.25, "25%"},
        {"0.00;(0.00)", -2, "(2.00)"},
        {"0.00;(0.00);\"nothing\"", 0, "nothing"},
        {"0", -5, "-5"},
        {"000", 7, "007"},
        {"000", -5, "-005"}, // the sign stays in front of the padding
        {"#", 0, "0"},       // the digit is there, so "#" shows it
        {"?0", 5, " 5"},
        {"?.??", 1.5, "1.50"}, // "?" after the point is a decimal place
        {"0.0?", 1.25, "1.25"},
        {"0.?", 0.04, "0.0"},
        {"0.0", 2.25, "2.3"},
        {"#,##0.00", -1234.5, "-1,234.50"},
        {"0.0,", 12345, "12.3"}, // a trailing comma divides by a thousand
        {"0.00%", 0.123456, "12.35%"},
        {"\"$\"0.00", 3, "$3.00"},
        {"[$EUR-x] 0", 3, "EUR 3"},
        {"[Red]0;[Blue]-0", -4, "-4"},
        {"0_)", 4, "4"},
        {"\\#0", 4, "#4"},
        {"0.00E+00", 12345, "1.23E+04"},
        {"0E+00", 12345, "1E+4"}, // no decimals: one digit, exponent width from no point
        {"@", 1.5, "1.5"},
        {"GENERAL", 2.5, "2.5"},
        {"", 3, "3"},
    });
}

namespace {

// `lead` followed by zeros up to `digits` digits, in groups of three with `separator`.
std::string Digits(const std::string& lead, size_t digits, const std::string& separator = "") {
    std::string plain = lead + std::string(digits - lead.size(), '0');
    if (separator.empty())
        return plain;
    std::string out;
    for (size_t i = 0; i < plain.size(); ++i) {
        if (i > 0 && (plain.size() - i) % 3 == 0)
            out += separator;
        out += plain[i];
    }
    return out;
}

} // namespace

TEST(ExcelMask, LargeNumbersShowEveryIntegerDigit) {
    // A fixed mask shows every integer digit of a number however large (rounded to 18
    // significant digits, as the platform's fixed format rounds any number): the platform's
    // fixed text turns to an exponent above 18 integer digits, which a mask must not copy. A
    // date section cannot place a value beyond the calendar and shows it as a number.
    const std::string e300 = Digits("100000000000000005", 301);
    struct Case {
        const char* mask;
        double value;
        std::string text;
    } cases[] = {
        {"0.000", 1e20 / 7, "14285714285714286600.000"},
        {"0.000", 1e15 / 7, "142857142857142.844"},
        {"0", 1234567890123456789.0, "1234567890123456770"},
        {"0.00", 1e15, "1000000000000000.00"},
        {"0.00", -1e15, "-1000000000000000.00"},
        {"0.00", 1e20, Digits("1", 21) + ".00"},
        {"0.00", -1e20, "-" + Digits("1", 21) + ".00"},
        {"0.00", 1e300, e300 + ".00"},
        {"0.00", -1e300, "-" + e300 + ".00"},
        {"#,##0", 1e20, Digits("1", 21, ",")},
        {"#,##0", -1e15, "-" + Digits("1", 16, ",")},
        {"#,##0", 1e300, Digits("100000000000000005", 301, ",")},
        {"0%", 1e20, Digits("1", 23) + "%"},
        {"0%", -1e15, "-" + Digits("1", 18) + "%"},
        {"0%", 1e300, Digits("100000000000000008", 303) + "%"},
        {"0.00;(0.00)", -1e20, "(" + Digits("1", 21) + ".00)"},
        {"0.00;(0.00)", -1e300, "(" + e300 + ".00)"},
        {"0.00;(0.00);\"zero\"", 1e15, "1000000000000000.00"},
        {"0.00;(0.00);\"zero\"", -1e300, "(" + e300 + ".00)"},
        {"0.00E+00", -1e300, "-1.00E+300"},
        {"hh:mm", 1e15, "1E15"},
        {"mm:ss", -1e20, "-1E20"},
        {"[h]", 1e300, "1E300"},
        {"h AM/PM", -1e15, "-1E15"},
        {"yyyy-mm-dd", 2958465.5, "9999-12-31"},
        {"yyyy-mm-dd", 2958467, "2958467"},
        {"##,_b_y_t_e_s", 1e20, "93132257461.55 Gb"},
        {"##,_b_y_t_e_s", 1e300, Digits("931322574615478565", 291) + ".00 Gb"},
        {"##,_b_y_t_e_s", -1e20, "-" + Digits("1", 21) + " bytes"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Render(c.mask, c.value), c.text) << c.mask << " " << c.value;
}

TEST(ExcelMask, LocaleSeparators) {
    TFormatSettings ru = TFormatSettings::Invariant();
    ru.DecimalSeparator = ',';
    ru.ThousandSeparator = " ";
    ru.DateSeparator = '.';
    EXPECT_EQ(Render("#,##0.00", 1234.5, ru), "1 234,50");
    EXPECT_EQ(Render("dd/mm/yyyy", 45000, ru), "15.03.2023");
}

TEST(ExcelMask, DatesAndTimes) {
    ExpectRenders({
        {"hh:mm", 0.5, "12:00"},
        {"mm:ss", 0.5 + 5.0 / 1440 + 7.0 / 86400, "05:07"}, // minutes, not months
        {"[h]", 1.5, "36"},
        {"[m]", 0.25, "360"},
        {"[s]", 1.0 / 1440, "60"},
        {"h AM/PM", 0.75, "6 PM"},
        {"h AM/PM", 0.5, "0 PM"}, // the hour shown as hour - 12
        {"hh:mm am/pm", 0.25, "06:00 am"},
        {"h a/p", 0.9, "9 p"},
        {"d-mmm-yy", 45000, "15-Mar-23"},
        {"dddd, mmmm d, yyyy", 45000, "Wednesday, March 15, 2023"},
        {"ddd mmmmm", 45000, "Wed M"},
        {"m/d/yy h:mm", 45000.75, "3/15/23 18:00"},
        {"h:mm:ss.00", 0.5 + 1.25 / 86400, "12:00:01.25"},
        {"yyyy-mm-dd", 1, "1899-12-31"},
    });
}

// Each element kind from the source that gives it; the parser puts the number's start (33) in
// front of the first digit placeholder or point.
TEST(ExcelMask, ElementKindsFromTheirSources) {
    struct Case {
        const char* mask;
        std::vector<int> kinds;
    } cases[] = {
        {"@", {0}},
        {"0.0E+0", {33, 5, 31, 5, 0, 5}},
        {"0e-0", {33, 5, 0, 5}},
        {"x\\#*-", {1, 1, 1}},
        {"\"ab\"[$€-407]", {2, 2}},
        {"#?0", {33, 3, 4, 5}},
        {"y", {6}},
        {"yy", {6}},
        {"yyy", {7}},
        {"yyyy", {7}},
        {"m", {8}},
        {"mm", {9}},
        {"mmm", {10}},
        {"mmmm", {11}},
        {"mmmmm", {12}},
        {"MMMMMMM", {12}},
        {"d", {13}},
        {"dd", {14}},
        {"ddd", {15}},
        {"dddd", {16}},
        {"ddddd", {16}},
        {"h", {17}},
        {"hh", {18}},
        {"hhh", {18}},
        {"h AM/PM", {19, 1, 28}},
        {"hh am/pm", {20, 1, 29}},
        {"h:mm a/p", {19, 1, 23, 1, 30}},
        {"A/P", {1, 1, 1}}, // only the exact cases are clock halves
        {"[h]", {21}},
        {"[HH]", {21}},
        {"h:m", {17, 1, 22}},
        {"hh:mm", {18, 1, 23}},
        {"[h]:mm", {21, 1, 23}},
        {"m:s", {22, 1, 25}},
        {"mm:ss", {23, 1, 26}},
        {"mm:sss", {23, 1, 26}},
        {"yy-mm", {6, 1, 9}}, // a month, with no hour before it and no second after it
        {"[m]", {24}},
        {"[MM]", {24}},
        {"[s]", {27}},
        {"[ss]", {27}},
        {"s", {25}},
        {"ss", {26}},
        {".", {33, 31}},
        {"0%", {33, 5, 32}},
        {"[Red][Unknown]_)0", {33, 5}},
        {"h:mm:ss.00", {17, 1, 23, 1, 26, 33, 31, 5, 5}},
    };
    for (const Case& c : cases) {
        TExcelMask m;
        m.SetMask(c.mask);
        ASSERT_NE(m.Section(0), nullptr) << c.mask;
        std::vector<int> kinds;
        for (const TMaskElement& e : m.Section(0)->Elements)
            kinds.push_back(e.Kind);
        EXPECT_EQ(kinds, c.kinds) << c.mask;
    }
    TExcelMask m;
    m.SetMask("\"ab\"[$€-407][$kr][$-409]");
    const auto& e = m.Section(0)->Elements;
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].Text, "ab");
    EXPECT_EQ(e[1].Text, "€");  // the currency symbol between "$" and "-"
    EXPECT_EQ(e[2].Text, "kr"); // the whole symbol when there is no "-", as written
    EXPECT_EQ(e[3].Text, "");
}

// Masks a user writes, whose letter-by-letter reading would show something else: minutes after
// an elapsed-hours tag, elapsed units counted whole, a currency symbol without a locale part,
// the points of a date, a comma in a date, and a clock half without an hour.
TEST(ExcelMask, EverydayMasksShowWhatTheySay) {
    ExpectRenders({
        {"[h]:mm", 1.5, "36:00"},
        {"[h]:mm", 1.0 + 0.25 + 30.0 / 1440, "30:30"},
        {"[h]:mm:ss", 1.5 + 5.0 / 86400, "36:00:05"},
        {"[h]", 1.28125, "30"}, // 30:45, whole hours elapsed
        {"[h]:mm", 1.28125, "30:45"},
        {"[m]:ss", 90.0 / 86400, "1:30"},
        {"[s].0", 1.6 / 86400, "1.6"},
        {"[$€] 0", 3, "€ 3"},
        {"[$kr-414] 0.00", 3, "kr 3.00"},
        {"[$USD] #,##0", 1234, "USD 1,234"},
        {"dd.mm.yyyy", 45000, "15.03.2023"},
        {"mmmm d, yyyy", 45000, "March 15, 2023"},
        {"AM/PM", 0.75, "PM"},
        {"AM/PM", 0.25, "AM"},
    });
}

TEST(ExcelMask, ByteCounts) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {{0, "0 bytes"},       {1023.4, "1023 bytes"},  {2048, "2.00 kb"},
                 {1048576, "1.00 Mb"}, {1073741824, "1.00 Gb"}, {5.5 * 1073741824, "5.50 Gb"}};
    for (const Case& c : cases)
        EXPECT_EQ(Render("##,_b_y_t_e_s", c.value), c.text) << c.value;
}

TEST(ExcelMask, ParsedSections) {
    TExcelMask m;
    m.SetMask("#,##0.00;[Red]-#,##0.00;\"zero\";@");
    const TMaskSection* pos = m.Section(0);
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(pos->Flags, msfThousands | msfPoint);
    EXPECT_EQ(pos->Decimals, 2);
    EXPECT_EQ(pos->Elements[0].Kind, mekNumberStart);
    EXPECT_EQ(pos->Elements[static_cast<size_t>(pos->DecimalPos)].Kind, mekPoint);
    EXPECT_EQ(m.Section(1)->Color, 0xFFu);
    EXPECT_EQ(m.Section(2)->Flags, msfZero);
    EXPECT_EQ(m.Section(3)->Flags, msfText);

    m.SetMask("0;;0"); // an empty section leaves its slot empty
    EXPECT_EQ(m.Section(1), nullptr);
    m.SetMask("0.0,,,,,,");
    EXPECT_EQ(m.Section(0)->Scale, 4);
    m.SetMask("h:mm:ss;a;b;c;d;e");
    EXPECT_NE(m.Section(3), nullptr);
    EXPECT_EQ(m.Section(0)->Elements[2].Kind, mekMinute2);
}

TEST(ExcelMask, UnterminatedInputStopsAtTheEnd) {
    for (const char* mask : {"[Red", "0\\", "0_", "0*", "\"open", "[$", "[", "E+", "0.0E"}) {
        TExcelMask m;
        m.SetMask(mask);
        EXPECT_NO_THROW(m.FormatNumber(1.5)) << mask;
    }
    EXPECT_EQ(Render("0\"open", 1), "1");
}

TEST(ExcelMask, PowerRoutine) {
    EXPECT_EQ(MaskPower(10, 0), 1);
    EXPECT_EQ(MaskPower(0, 5), 0);
    EXPECT_EQ(MaskPower(10, 6), 1e6);
    EXPECT_DOUBLE_EQ(MaskPower(10, -3), 0.001);
    EXPECT_DOUBLE_EQ(MaskPower(4, 0.5), 2);
}
