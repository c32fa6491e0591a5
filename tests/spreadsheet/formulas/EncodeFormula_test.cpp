/*
 * Checks the formula encoder in three ways: by compiling text and comparing the token bytes as
 * hex, by collecting the error codes it reports, and by the messages it raises when no handler is
 * set. gtest builds a fresh fixture for each test. Its SetUp sets the global column and row limits
 * to the classic values and gives the encoder two names and two sheets. Tests that compile in the
 * wide layout must switch MaxCol and MaxRow to the wide limits first, because a reference past the
 * limits is read as a name. A name is written as its index plus one, and a sheet as the external
 * entry 10 plus its position.
 */
#include "spreadsheet/formulas/EncodeFormula.h"

#include "spreadsheet/formulas/FormulaError.h"
#include "tests/spreadsheet/formulas/FormulaTestSupport.h"
#include "tests/support/ErrorMessage.h"

#include <gtest/gtest.h>

namespace {

struct Encoder : ::testing::Test {
    TTestEncoder t;
    void SetUp() override {
        MaxCol = MaxColClassic;
        MaxRow = MaxRowClassic;
        // The keys are upper case because the encoder upper-cases the name before the lookup:
        // MyName finds index 0, which is written as 0100.
        t.names = {{u"MYNAME", 0}, {u"TOTAL", 4}};
        // The support's lookup matches these ignoring case and gives SHEET2 the external entry 11,
        // which shows as 0B00 in the bytes of Sheet2!B3.
        t.sheets = {u"SHEET1", u"SHEET2"};
    }
};

struct TBytesCase {
    const char16_t* Text;
    // 1 is the classic layout, 2 the wide one whose tokens start with FE, and 3 the bracketed
    // syntax such as [.A1].
    uint8_t Version;
    const char* Hex;
};

TEST_F(Encoder, TokenBytes) {
    const TBytesCase cases[] = {
        {u"1+2*3", 1, "1E0100 1E0200 1E0300 05 03"},
        {u"1+", 1, "1E0100 03"}, // nothing is written at the end of the tokens
        {u"1&2", 1, "1E0100 1E0200 08"},
        {u"1E5", 1, "1F 00000000006AF840"},
        {u"2e3", 1, "1E D007"},
        {u"1.5E-3*2", 1, "1F FA7E6ABC7493583F 1E0200 05"},
        {u"1E+20", 1, "1F 408CB5781DAF1544"},
        {u"-2^2", 1, "1E0200 13 1E0200 07"},
        {u"A1%", 1, "44 0000 00C0 14"},
        {u"50%+1", 1, "1E3200 14 1E0100 03"},
        {u"$B$3", 1, "44 0200 0100"},
        {u"$A10", 1, "44 0900 0080"},
        {u"A$10", 1, "44 0900 0040"},
        {u"A1:B2", 1, "45 0000 0100 00C0 01C0"},
        {u"SUM(A1)", 1, "24 0000 00C0 42 01 0400"},
        {u"sum(a1)", 1, "24 0000 00C0 42 01 0400"},
        {u"SUM(A1,,B1)", 1, "24 0000 00C0 16 24 0000 01C0 42 03 0400"},
        {u"SUM(A1,)", 1, "24 0000 00C0 42 01 0400"},
        {u"NOW()+1", 1, "41 4A00 1E0100 03"},
        {u"IF(A1,1,2)", 1, "44 0000 00C0 1E0100 1E0200 42 03 0100"},
        {u"ROUND(SUM(A1:B2),2)", 1, "25 0000 0100 00C0 01C0 42 01 0400 1E0200 41 1B00"},
        {u"1.5", 1, "1F 000000000000F83F"},
        {u"65536", 1, "1F 0000000000 00F040"},
        {u"65535", 1, "1E FFFF"},
        {u"TRUE", 1, "1D 01"},
        {u"false", 1, "1D 00"},
        {u"\"ab\"", 1, "17 02 01 6100 6200"},
        {u"\"\"", 1, "17 00 01"},
        {u"\"a\"\"b\"", 1, "17 03 01 6100 2200 6200"}, // a doubled quote is one quote
        {u"\"\"\"\"&\"\"", 1, "17 01 01 2200 17 00 01 08"},
        {u"MyName*2", 1, "43 0100 0000 1E0200 05"},
        {u"(1)", 1, "1E0100 15"},
        {u"1 + 2", 1, "1E0100 19400001 1E0200 19400001 03"},
        {u"1<>2", 1, "1E0100 1E0200 0E"},
        {u"\"a\"&\"b\"", 1, "17 01 01 6100 17 01 01 6200 08"},
        {u"(A1,B1)", 1, "44 0000 00C0 44 0000 01C0 10 15"},
        {u"#N/A", 1, "1C 2A"},
        {u"A1+#REF!", 1, "44 0000 00C0 1C 17 03"},
        {u"IF(A1=#DIV/0!,1,2)", 1, "44 0000 00C0 1C 07 0B 1E0100 1E0200 42 03 0100"},
        {u"Sheet2!B3", 1, "5A 0B00 0200 01C0"},
        {u"'Sheet1'!A1:B2", 1, "3B 0A00 0000 0100 00C0 01C0"},
        {u"SUM(Sheet2!B3)", 1, "3A 0B00 0200 01C0 42 01 0400"},
        {u"A1", 2, "FE 44 00000000 0000"},
        {u"$B$3", 2, "FE 44 02000080 0180"},
        {u"XFD1048576", 2, "FE 44 FFFF0F00 FF3F"},
        {u"A1:B2", 2, "FE 45 00000000 01000000 0000 0100"},
        {u"Sheet2!B3", 2, "FE 5A 0B00 02000000 0100"},
        {u"Sheet2!A1:$B$2", 2, "FE 3B 0B00 00000000 01000080 0000 0180"},
        {u"A1+ B1", 2, "FE 44 00000000 0000 19400001 44 00000000 0100 03"},
        {u"[.A1]+[$Sheet2.B3]", 3, "44 0000 00C0 5A 0B00 0200 01C0 03"},
        {u"SUM([.A1:.B2])", 3, "25 0000 0100 00C0 01C0 42 01 0400"},
    };
    for (const TBytesCase& c : cases) {
        // Version 2 needs the wide limits, or references such as XFD1048576 would be compiled as
        // names.
        MaxCol = c.Version == 2 ? MaxColWide : MaxColClassic;
        MaxRow = c.Version == 2 ? MaxRowWide : MaxRowClassic;
        EXPECT_EQ(Hex(t.Compile(c.Text, c.Version)), Hex(Bytes(c.Hex)))
            << std::string(c.Text, c.Text + std::char_traits<char16_t>::length(c.Text));
    }
}

TEST_F(Encoder, ReferencesOfTheVersionsLimits) {
    // With version 2 the columns go up to XFD; beyond, and in the classic syntax, a name.
    MaxCol = MaxColWide;
    MaxRow = MaxRowWide;
    // AGA is column (1*26+7)*26+1 = 859, so zero-based 858 = 0x035A. It is written relative, with
    // no flag bits, after the four-byte row 0.
    EXPECT_EQ(Hex(t.Compile(u"AGA1", 2)), "FE44000000005A03");
    // These names take over texts that are not references: XFE1 lies past XFD, and IW1 lies past
    // the classic 256 columns. They compile to name tokens 8 and 9, each index plus one.
    t.names[u"XFE1"] = 7;
    t.names[u"IW1"] = 8;
    t.names[u"A1"] = 9;
    EXPECT_EQ(Hex(t.Compile(u"XFE1", 2)), "FE4308000000");
    EXPECT_EQ(Hex(t.Compile(u"IW1")), "4309000000");
    // A blank keeps A1 from being a reference in the classic syntax.
    EXPECT_EQ(Hex(t.Compile(u"A1 +B1")), Hex(Bytes("430A00 0000 44 0000 01C0 19400001 03")));
    // Here the blank follows the operator, so A1 stays a reference. The blank is still written, as
    // 19400001, after B1.
    EXPECT_EQ(Hex(t.Compile(u"A1+ B1")), Hex(Bytes("44 0000 00C0 19400001 44 0000 01C0 03")));
    // Rows beyond the workbook's limit are names.
    MaxCol = MaxColClassic;
    MaxRow = MaxRowClassic;
    // Row 65537 is past the 65536 classic rows, so A65537 is looked up as a name. No such name
    // exists, so it is reported as code 7, like the other unresolvable texts.
    EXPECT_EQ(t.Errors(u"A65537"), std::vector<int>{7});
}

// A code of 100 or more is the error raised at the end (100 + its code): a tokenizer fault
// stops the compilation with "Error in formula" after reporting.
struct TErrorCase {
    const char16_t* Text;
    uint8_t Version;
    // These are the codes in the order reported. An empty list means the text compiles with no
    // report, as IF with a single argument does.
    std::vector<int> Codes;
};

TEST_F(Encoder, ReportedErrors) {
    // 256 characters is one more than the string's count byte holds, which gives report 6.
    const std::u16string longString = u"\"" + std::u16string(256, u'x') + u"\"";
    const TErrorCase cases[] = {
        {u"MOD(A1)", 1, {17}},
        {u"IF(A1)", 1, {}},
        {longString.c_str(), 1, {6}},
        {u"IW1", 1, {7}},
        {u"A1X", 1, {7}},
        {u"A1 +B1", 1, {7}},
        {u"A1 +B1", 2, {}},
        {u"XFE1", 2, {7}},
        {u"YAA1", 2, {7}},
        {u"SUM(A1))+5", 1, {11}},
        // Tokens left after a whole expression (or a whole argument) are named.
        {u"1+2 3", 1, {2}},
        {u"SUM(1 2)", 1, {2}},
        {u"(1", 1, {11}},
        {u"SUM(1", 1, {3}},
        {u"FOO(1)", 1, {4}},
        {u"GOTO(A1)", 1, {4}},
        {u"Sheet9!A1", 1, {15}},
        // A name after a sheet of this workbook would be written as another name.
        {u"Sheet1!Total", 1, {15}},
        {u"Sheet2!A+1", 1, {15}},
        {u"1E", 1, {12, 100}},
        {u"1E+", 1, {12, 100}},
        {u"1E5.5", 1, {12, 100}},
        {u"1E5E5", 1, {12, 100}},
        {u"#FOO+1", 1, {2}},
        {u"\"abc", 1, {5, 100}},
        {u"1..2", 1, {12, 100}},
        {u"'a*b'!A1", 1, {13, 100}},
        {u"[]A1", 1, {14, 100}},
        {u"$+1", 1, {16, 100}},
    };
    for (const TErrorCase& c : cases) {
        MaxCol = c.Version == 2 ? MaxColWide : MaxColClassic;
        MaxRow = c.Version == 2 ? MaxRowWide : MaxRowClassic;
        EXPECT_EQ(t.Errors(c.Text, c.Version), c.Codes)
            << std::string(c.Text, c.Text + std::char_traits<char16_t>::length(c.Text));
    }
}

// Reported and let go on, a string too long for its count byte is written cut to 255
// characters: a wrapped count would leave the rest of the text to be read as tokens.
TEST_F(Encoder, AStringTooLongIsWrittenCutWhenCompilingGoesOn) {
    std::vector<int> codes;
    // With a handler set, a report does not stop compiling, so the bytes that follow the string
    // can be checked.
    t.encoder.OnFormulaError = [&](int code, const std::string&) { codes.push_back(code); };
    const std::vector<uint8_t> bytes =
        t.encoder.Compile(u"\"" + std::u16string(300, u'x') + u"\"&1", 0, 1);
    // Cleared so that a later Compile raises again instead of calling into the captured local.
    t.encoder.OnFormulaError = nullptr;
    EXPECT_EQ(codes, std::vector<int>{6});
    // There are 3 header bytes (ptg 0x17, the count, flag 1 for two-byte characters), 255
    // characters of 2 bytes each, then 1E 0100 for the number and 08 for the &. That makes 517 in
    // all.
    ASSERT_EQ(bytes.size(), 3u + 2 * 255 + 3 + 1);
    EXPECT_EQ(bytes[0], 0x17);
    EXPECT_EQ(bytes[1], 255);
    EXPECT_EQ(bytes[2], 1);
    EXPECT_EQ(Hex({bytes.end() - 4, bytes.end()}), "1E010008"); // 1, then the concatenation
}

TEST_F(Encoder, MessagesWithoutAnErrorHandler) {
    // With no handler, the first report raises, joining "Error in formula", the text and the
    // message with a carriage return.
    EXPECT_EQ(ErrorMessage([&] { t.Compile(u"MOD(A1)"); }),
              "Error in formula MOD(A1)\rWrong number of arguments for function MOD");
    // The shown text is empty here, so the blanks are not kept in the message.
    EXPECT_EQ(ErrorMessage([&] { t.Compile(u"   "); }), "Error in formula \rEmpty formula");
    EXPECT_EQ(ErrorMessage([&] { t.Compile(u"1+2 3"); }),
              "Error in formula 1+2 3\rInvalid symbol 3");
    EXPECT_EQ(ErrorMessage([&] { t.Compile(u"(1+2))"); }),
              "Error in formula (1+2))\rMissmatching parantheses");
    EXPECT_EQ(ErrorMessage([&] { t.Compile(u"Unknown+1"); }),
              "Error in formula Unknown+1\rUnknown name UNKNOWN");
    EXPECT_EQ(ErrorMessage([&] { t.Compile(u"1+{1}"); }), "Error in formula");
    // These faults come from reading the characters and raise their own message, without the
    // formula text.
    EXPECT_EQ(ErrorMessage([&] { t.Compile(u".5"); }), "Illegal use of decimal separator");
    EXPECT_EQ(ErrorMessage([&] { t.Compile(u"?"); }), "Invalid name");
    EXPECT_EQ(ErrorMessage([&] { t.Compile(u"A1]", 3); }),
              "Unexpected character \"]\" in OOC formula");
    // The fourth argument of 6 is less than the 11 bytes that 1+2+3 encodes to.
    EXPECT_EQ(ErrorMessage([&] { t.encoder.Compile(u"1+2+3", 0, 1, 6); }),
              "Formula buffer overflow.");
    // The raised error carries the same code, 17, that a handler receives for a wrong argument
    // count.
    const int code = [&] {
        try {
            t.Compile(u"MOD(A1)");
        } catch (const EXLSFormulaError& e) {
            return e.Code();
        }
        return 0;
    }();
    EXPECT_EQ(code, 17);
}

TEST_F(Encoder, ArgumentClassesAndSheets) {
    // A cell formula is compiled with no class; a caller may ask for one.
    EXPECT_EQ(Hex(t.Compile(u"A1", 1, 0x20)), Hex(Bytes("24 0000 00C0")));
    EXPECT_EQ(Hex(t.Compile(u"MyName", 1, 0x60)), Hex(Bytes("63 0100 0000")));
    t.Compile(u"Sheet2!A1+A1");
    // LastSheetIndex is the sheet position of the sheet reference, 1 for Sheet2. A formula with no
    // sheet reference resets it to -1.
    EXPECT_EQ(t.encoder.LastSheetIndex, 1);
    t.Compile(u"A1");
    EXPECT_EQ(t.encoder.LastSheetIndex, -1);
    // The decimal and the list separator are the settings' own.
    TFormatSettings comma = TFormatSettings::Invariant();
    comma.DecimalSeparator = ',';
    comma.ListSeparator = ';';
    t.encoder.SetFormatSettings(comma);
    EXPECT_EQ(Hex(t.Compile(u"SUM(1,5;2)")), Hex(Bytes("1F 000000000000F83F 1E0200 42 02 0400")));
    TFormatSettings semicolon = TFormatSettings::Invariant();
    semicolon.ListSeparator = ';';
    t.encoder.SetFormatSettings(semicolon);
    EXPECT_EQ(Hex(t.Compile(u"SUM(1.5;2)")), Hex(Bytes("1F 000000000000F83F 1E0200 42 02 0400")));
}

} // namespace
