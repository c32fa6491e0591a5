// Formulas generated at random (with a fixed seed) compile and decode back to the same text.

#include "spreadsheet/core/CellRef.h"
#include "spreadsheet/formulas/DecodeFormula.h"
#include "tests/spreadsheet/formulas/FormulaTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Builds random formula text from a Mersenne Twister seeded in the constructor, so each seed
// yields the same formulas on every run. `wide` picks the larger range for cell columns and rows.
class TGenerator {
public:
    TGenerator(unsigned seed, bool wide) : rng_(seed), wide_(wide) {}

    // Depth 0, or a 1-in-3 draw, gives a lone atom. Otherwise two atoms at depth - 1 are joined by
    // one of twelve operators. Deeper nesting comes only from atoms that recurse through Function
    // or parentheses.
    std::u16string Expression(int depth) {
        if (depth <= 0 || Pick(3) == 0)
            return Atom(depth);
        static const char16_t* const ops[] = {u"+", u"-",  u"*", u"/",  u"^", u"&",
                                              u"=", u"<>", u"<", u"<=", u">", u">="};
        const int op = Pick(12);
        return Atom(depth - 1) + ops[op] + Atom(depth - 1);
    }

private:
    // Returns a uniform value in [0, n-1]; n must be at least 1. Every draw advances the shared
    // generator, so adding or reordering a Pick changes every later formula.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    std::u16string Number() {
        static const char16_t* const decimals[] = {u"2.5",  u"0.125", u"1000000", u"65536",
                                                   u"3.25", u"1E20",  u"1E-7",    u"2.5E-10"};
        // One draw in three takes a fixed decimal or exponent spelling; the rest are whole numbers
        // from 0 to 65535.
        return Pick(3) == 0 ? decimals[Pick(8)] : Digits(Pick(65536));
    }
    static std::u16string Digits(long n) {
        const std::string s = std::to_string(n);
        return std::u16string(s.begin(), s.end());
    }
    std::u16string Cell() {
        const int col = wide_ ? Pick(16384) : Pick(256);
        const int row = wide_ ? Pick(1048576) : Pick(65536);
        return CellRefTextWide(col, row, Pick(2), Pick(2));
    }
    std::u16string Reference() {
        // Draw 0 gives a range, draw 1 gives a cell on SHEET1 to SHEET3, and draws 2 and 3 give a
        // plain cell.
        switch (Pick(4)) {
        case 0:
            return Cell() + u":" + Cell();
        case 1:
            return u"SHEET" + Digits(1 + Pick(3)) + u"!" + Cell();
        default:
            return Cell();
        }
    }
    std::u16string Function(int depth) {
        switch (Pick(7)) {
        case 0:
            return u"NOW()";
        case 1:
            return u"ABS(" + Expression(depth) + u")";
        case 2:
            return u"ROUND(" + Expression(depth) + u"," + Atom(0) + u")";
        case 3:
            return u"IF(" + Expression(depth) + u"," + Atom(0) + (Pick(2) ? u"," + Atom(0) : u"") +
                   u")";
        case 4:
            // The empty argument between the two commas checks that a missing argument decodes
            // back as nothing.
            return u"SUM(" + Reference() + u",," + Expression(depth) + u")";
        default: {
            std::u16string args = Expression(depth);
            for (int n = Pick(4); n > 0; --n)
                args += u"," + Expression(depth - 1);
            return (Pick(2) ? u"MAX(" : u"CONCATENATE(") + args + u")";
        }
        }
    }
    std::u16string Atom(int depth) {
        static const char16_t* const errors[] = {u"#NULL!", u"#DIV/0!", u"#VALUE!", u"#REF!",
                                                 u"#NAME?", u"#NUM!",   u"#N/A"};
        // At depth 0 only cases 0 to 7 can come up, so Function and parentheses, the only
        // recursing cases, need depth left. This bounds the recursion.
        switch (Pick(depth > 0 ? 12 : 8)) {
        case 0:
            return Number();
        case 1:
            // Gives either "t<n> x" or a text whose inner quotes are doubled.
            return u"\"t" + Digits(Pick(100)) + (Pick(2) ? u" x\"" : u" \"\"x\"\"\"");
        case 2:
            return Pick(2) ? u"TRUE" : u"FALSE";
        case 3:
            return errors[Pick(7)];
        case 4:
            // Gives NAME1 to NAME5, the names the test registers.
            return u"NAME" + Digits(1 + Pick(5));
        case 5:
        case 6:
            return Reference();
        case 7:
            return Pick(2) ? u"-" + Number() : Number() + u"%";
        case 8:
        case 9:
            return Function(depth - 1);
        default:
            return u"(" + Expression(depth - 1) + u")";
        }
    }

    std::mt19937 rng_;
    bool wide_;
};

// Kind 0 prints "NAME" followed by nameIndex. Any other kind prints "SHEET", then `index`, then
// "!".
void NameAndSheetResolver(int kind, int index, std::u16string& text, int, int, int nameIndex) {
    const std::string s = std::to_string(kind == 0 ? nameIndex : index);
    text = (kind == 0 ? u"NAME" : u"SHEET") + std::u16string(s.begin(), s.end()) +
           (kind == 0 ? u"" : u"!");
}

TEST(RoundTrip, GeneratedFormulasDecodeToTheirText) {
    TTestEncoder t;
    for (int i = 1; i <= 5; ++i) {
        const std::string s = std::to_string(i);
        t.names[u"NAME" + std::u16string(s.begin(), s.end())] = i - 1;
    }
    // Takes the last character of the sheet name as a digit: "SHEET2" gives sheet and ext 2.
    t.encoder.OnGetExternSheet = [](const std::u16string&, const std::u16string&, int& sheet,
                                    int& ext, bool, const std::u16string& name,
                                    const std::u16string&) { sheet = ext = name.back() - u'0'; };
    int count = 0;
    for (bool wide : {false, true}) {
        // The limits follow the layout so that references across the generator's whole range are
        // accepted.
        MaxCol = wide ? MaxColWide : MaxColClassic;
        MaxRow = wide ? MaxRowWide : MaxRowClassic;
        TGenerator generator(wide ? 43 : 41, wide);
        for (int i = 0; i < 120; ++i, ++count) {
            const std::u16string text = generator.Expression(3);
            const std::vector<uint8_t> tokens = t.Compile(text, wide ? 2 : 1);
            const std::u16string back = DecodeFormulaTokens(
                xvExcel97, tokens.data(), static_cast<int>(tokens.size()), NameAndSheetResolver, -1,
                -1, -1, u',', TFormatSettings::Invariant());
            // Each char16_t is truncated to char. Every generated formula is ASCII, so nothing is
            // lost, and failures print readably.
            EXPECT_EQ(std::string(back.begin(), back.end()), std::string(text.begin(), text.end()));
        }
    }
    // 2 layouts × 120 formulas; this confirms both loops ran in full.
    EXPECT_EQ(count, 240);
}

} // namespace
