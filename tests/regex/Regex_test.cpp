/*
 * Exercises TRegex beyond plain matching: how its group accessors, modifiers, paired line
 * separator and character settings behave, and what happens when a pattern or a search fails.
 * Compilation is deferred: SetExpression and the setters only record a change, and the next Exec
 * compiles and raises any compile error. Errors arrive as ERegex carrying a code, a message and,
 * for compile errors, a position; LastError keeps the last code. Raised collects the exception so
 * each test can check the code and text directly.
 */
#include "regex/Regex.h"
#include "tests/support/SmallStackThread.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs `body` and returns the ERegex it raises (fails the test when it raises nothing).
template <typename F> ERegex Raised(F body) {
    // The exception is returned by value so the caller can inspect it after the try block has
    // ended.
    try {
        body();
    } catch (const ERegex& e) {
        return e;
    }
    // A body that returns normally records a non-fatal failure, and the dummy code -1 then fails
    // any check on the code as well.
    ADD_FAILURE() << "no ERegex raised";
    return ERegex("", -1, -1);
}

// Accessors never raise on a bad index: unused groups (3 with two groups), indexes past the groups
// (15) and negative ones give an empty text and -1 for position and length.
TEST(Regex, GroupTextOutsideTheGroupsIsEmpty) {
    TRegex r;
    EXPECT_EQ(r.GetGroupText(0), ""); // no input yet
    r.SetExpression("(b)(c)");
    ASSERT_TRUE(r.Exec("abc"));
    // Group 0 is the whole match, "bc" starting at the second character of "abc".
    EXPECT_EQ(r.GetGroupText(0), "bc");
    EXPECT_EQ(r.GetGroupText(2), "c");
    EXPECT_EQ(r.GetGroupText(3), "");
    EXPECT_EQ(r.GetGroupText(15), "");
    EXPECT_EQ(r.GetGroupText(-1), "");
    EXPECT_EQ(r.MatchPos(15), -1);
    EXPECT_EQ(r.MatchLen(-1), -1);
}

// A failed Exec clears the groups of the previous successful one instead of leaving them in place.
TEST(Regex, FailedSearchLeavesAllGroupsUnset) {
    TRegex r;
    r.SetExpression("(a)x");
    ASSERT_TRUE(r.Exec("ax"));
    EXPECT_FALSE(r.Exec("ab"));
    EXPECT_EQ(r.GetGroupText(0), "");
    EXPECT_EQ(r.MatchPos(0), -1);
    EXPECT_EQ(r.MatchPos(1), -1);
}

// Valid indexes run from 1 to 6; 0, 7 and -1 raise 1013 from both the setter and the getter, and
// its text is "Unknown error" because the error table has no entry for 1013.
TEST(Regex, ModifierIndexOutsideOneToSixRaises1013) {
    TRegex r;
    for (int index : {0, 7, -1}) {
        ERegex e = Raised([&] { r.SetModifier(index, true); });
        EXPECT_EQ(e.ErrorCode(), 1013);
        EXPECT_EQ(e.Message(), "Unknown error");
        EXPECT_EQ(Raised([&] { r.Modifier(index); }).ErrorCode(), 1013);
    }
    EXPECT_EQ(r.LastError(), 1013);
}

TEST(Regex, ModifierDefaults) {
    TRegex r;
    // Index n reads expected[n - 1], so the letters run in this order from index 1.
    const bool expected[] = {false, true, true, true, false, false}; // i r s g m x
    for (int index = 1; index <= 6; ++index)
        EXPECT_EQ(r.Modifier(index), expected[index - 1]) << index;
}

// Letters before a '-' set their bit and letters after it clear theirs, in either case ("IsX");
// "m-sg" turns S|G into M. An empty text leaves the set as it was and succeeds.
TEST(Regex, ParseModifiers) {
    struct Case {
        const char* text;
        unsigned before;
        bool ok;
        unsigned after;
    };
    const Case cases[] = {
        {"i", 0, true, TRegex::modI},
        {"IsX", 0, true, TRegex::modI | TRegex::modS | TRegex::modX},
        {"-i", TRegex::modI | TRegex::modG, true, TRegex::modG},
        {"m-sg", TRegex::modS | TRegex::modG, true, TRegex::modM},
        {"", TRegex::modR, true, TRegex::modR},
        {"iq", 0, false, TRegex::modI}, // letters read before the bad one stay applied
        {":", 0, false, 0},
    };
    for (const Case& c : cases) {
        unsigned set = c.before;
        EXPECT_EQ(TRegex::ParseModifiers(c.text, set), c.ok) << c.text;
        EXPECT_EQ(set, c.after) << c.text;
    }
}

// Only an empty text or two different characters are accepted; "aa", "a" and "abc" all raise 128
// at position 0 and leave the old separator in place.
TEST(Regex, LinePairedSeparatorNeedsTwoDifferentCharactersOrNone) {
    TRegex r;
    EXPECT_EQ(r.LinePairedSeparator(), "\r\n");
    for (const char* bad : {"aa", "a", "abc"}) {
        ERegex e = Raised([&] { r.SetLinePairedSeparator(bad); });
        EXPECT_EQ(e.ErrorCode(), 128) << bad;
        EXPECT_EQ(e.Message(), "TRegex(comp): LinePairedSeparator must countain two different "
                               "chars or no chars at all (pos 0)");
        EXPECT_EQ(e.ErrorPosition(), 0);
    }
    EXPECT_EQ(r.LinePairedSeparator(), "\r\n");
    r.SetLinePairedSeparator("");
    EXPECT_EQ(r.LinePairedSeparator(), "");
    r.SetLinePairedSeparator("|;");
    EXPECT_EQ(r.LinePairedSeparator(), "|;");
}

TEST(Regex, CompileErrorCarriesCodeAndPosition) {
    TRegex r;
    r.SetExpression("a)b");
    // SetExpression did not raise; the compile error surfaces at the first Exec, and its message
    // ends with the position in the form " (pos N)".
    ERegex e = Raised([&] { r.Exec("ab"); });
    EXPECT_EQ(e.ErrorCode(), 104);
    EXPECT_EQ(e.ErrorPosition(), 1);
    EXPECT_EQ(e.Message(), "TRegex(comp): ParseReg Unmatched () (pos 1)");
    EXPECT_STREQ(e.ClassName(), "ERegex");
    EXPECT_EQ(r.LastError(), 104);
}

// "(ab" (an unclosed group) raises 103, while a stray ")" raises 104, although both codes share
// one text.
TEST(Regex, FailedCompileLeavesNoProgram) {
    TRegex r;
    r.SetExpression("(ab");
    EXPECT_EQ(Raised([&] { r.Exec("ab"); }).ErrorCode(), 103);
    // The next search compiles again and fails again, rather than running a half-built program.
    EXPECT_EQ(Raised([&] { r.Exec("ab"); }).ErrorCode(), 103);
    r.SetExpression("(ab)");
    EXPECT_TRUE(r.Exec("xab"));
    EXPECT_EQ(r.GetGroupText(1), "ab");
}

// ErrorText returns the bare text without a position; codes without an entry, such as 1013 and
// 117, give "Unknown error".
TEST(Regex, ErrorTextsAreTheEnginesOwn) {
    const std::vector<std::pair<int, std::string>> texts = {
        {0, "No errors"},
        {100, "TRegex(comp): Null Argument"},
        {103, "TRegex(comp): ParseReg Unmatched ()"},
        {104, "TRegex(comp): ParseReg Unmatched ()"},
        {110, "TRegex(comp): Parse Atom Trailing \\"},
        {111, "TRegex(comp): No Hex Code After \\x"},
        {115, "TRegex(comp): ?+*{ Follows Nothing"},
        {119, "TRegex(comp): RarseAtom Internal Disaster"},
        {124, "TRegex(comp): BRACE Min Param Greater then Max"},
        {126, "TRegex(comp): BRACES '{min,max}' and non-greedy ops '*?', '+?', '?\?' are not "
              "supported for complex cases"},
        {127, "TRegex(comp): Urecognized Modifier"},
        {1006, "TRegex(exec): Offset Must Be Greater Then 0"},
        {1011, "TRegex(dump): Corrupted Opcode"},
        {1015, "TRegex(exec): Loop Without LoopEntry !"},
        {1016, "TRegex(exec): Recursion Too Deep"},
        {2000, "TRegex(misc): Bad p-code imported"},
        {1013, "Unknown error"},
        {117, "Unknown error"},
    };
    TRegex r;
    for (const auto& [code, text] : texts)
        EXPECT_EQ(r.ErrorText(code), text) << code;
    // Search errors carry no position.
    ERegex e = Raised([&] { r.RaiseError(1005); });
    // Unlike a compile error, this message has no " (pos N)" suffix.
    EXPECT_EQ(e.Message(), "TRegex(exec): No Input String Specified");
}

TEST(Regex, ChangingTheExpressionAlwaysDiscardsTheProgram) {
    TRegex r;
    r.SetExpression("a");
    ASSERT_TRUE(r.Exec("a"));
    // An empty expression must not leave the old pattern running.
    r.SetExpression("");
    // An empty expression raises 1003 at Exec, just as an expression that was never set.
    EXPECT_EQ(Raised([&] { r.Exec("a"); }).ErrorCode(), 1003);
    r.SetExpression("b");
    EXPECT_FALSE(r.Exec("a"));
    EXPECT_TRUE(r.Exec("b"));
}

TEST(Regex, NoExpressionRaises1003) {
    TRegex r;
    EXPECT_EQ(Raised([&] { r.Exec("a"); }).ErrorCode(), 1003);
}

// A modifier change takes effect at the next Exec without SetExpression being called again.
TEST(Regex, ChangingAModifierRecompiles) {
    TRegex r;
    r.SetExpression("a");
    EXPECT_FALSE(r.Exec("A"));
    r.SetModifier(1, true);
    EXPECT_TRUE(r.Exec("A"));
    r.SetModifier(1, false);
    EXPECT_FALSE(r.Exec("A"));
}

TEST(Regex, ChangingCharacterSettingsRecompiles) {
    TRegex r;
    r.SetExpression("\\w+");
    ASSERT_TRUE(r.Exec("ab-c"));
    EXPECT_EQ(r.GetGroupText(0), "ab");
    // The new set replaces the old one entirely: with '-' among the word characters, \w+ now runs
    // through "ab-c".
    r.SetWordCharacters("abc-");
    ASSERT_TRUE(r.Exec("ab-c"));
    EXPECT_EQ(r.GetGroupText(0), "ab-c");

    r.SetExpression("a\\sb");
    EXPECT_TRUE(r.Exec("a b"));
    // ' ' is no longer a space character, so \s matches only '_'.
    r.SetSpaceCharacters("_");
    EXPECT_FALSE(r.Exec("a b"));
    EXPECT_TRUE(r.Exec("a_b"));
}

// Offsets are 1-based: on "aba", offset 2 finds the 'a' at position 3. Offset 4 (length + 1) is
// still a valid place to start, and offset 5 simply fails instead of raising.
TEST(Regex, ExecPosOffsets) {
    TRegex r;
    r.SetExpression("a");
    // With no input stored yet, ExecPos raises 1005 before it checks the offset.
    EXPECT_EQ(Raised([&] { r.ExecPos(1); }).ErrorCode(), 1005); // no input yet
    ASSERT_TRUE(r.Exec("aba"));
    EXPECT_EQ(Raised([&] { r.ExecPos(0); }).ErrorCode(), 1006);
    EXPECT_TRUE(r.ExecPos(2));
    EXPECT_EQ(r.MatchPos(0), 3);
    EXPECT_FALSE(r.ExecPos(4));
    EXPECT_FALSE(r.ExecPos(5)); // length + 2
    r.SetExpression("a*");
    EXPECT_TRUE(r.ExecPos(4)); // length + 1: the empty match at the end
    EXPECT_EQ(r.MatchPos(0), 4);
    EXPECT_EQ(r.MatchLen(0), 0);
}

// Empty input still offers one starting position, 1, so a pattern that may match empty matches
// there.
TEST(Regex, EmptyInputIsOnePosition) {
    TRegex r;
    r.SetExpression("a*");
    EXPECT_TRUE(r.Exec(""));
    EXPECT_EQ(r.MatchPos(0), 1);
    r.SetExpression("[0-9]{2}");
    EXPECT_FALSE(r.Exec(""));
}

// Each listed byte maps to its partner in both directions, and bytes with no partner map to
// themselves.
TEST(Regex, DefaultCaseInverterFollowsWindows1251) {
    const std::pair<unsigned char, unsigned char> pairs[] = {
        {'a', 'A'},   {'z', 'Z'},   {0xE0, 0xC0}, {0xFF, 0xDF}, {0xB8, 0xA8}, {0xB3, 0xB2},
        {0xB4, 0xA5}, {0xBA, 0xAA}, {0xBF, 0xAF}, {0xBC, 0xA3}, {0xBE, 0xBD}, {0x83, 0x81},
        {0x90, 0x80}, {0x9A, 0x8A}, {0x9F, 0x8F}, {0xA2, 0xA1},
    };
    for (auto [lower, upper] : pairs) {
        EXPECT_EQ(TRegex::DefaultCaseInverter(lower), upper) << int(lower);
        EXPECT_EQ(TRegex::DefaultCaseInverter(upper), lower) << int(upper);
    }
    for (int same : {int('1'), int(' '), int('_'), 0xB5, 0xB7, 0x98})
        EXPECT_EQ(TRegex::DefaultCaseInverter(static_cast<unsigned char>(same)), same) << same;
}

TEST(Regex, CaseInverterCanBeReplaced) {
    TRegex r;
    r.SetExpression("(?i)\xE0");
    EXPECT_TRUE(r.Exec("\xC0"));
    r.SetCaseInverter([](unsigned char c) { return c; });
    EXPECT_FALSE(r.Exec("\xC0"));
    // nullptr restores the default inverter, and case folding under (?i) returns.
    r.SetCaseInverter(nullptr); // back to the default
    EXPECT_TRUE(r.Exec("\xC0"));
}

// 1000 repeats of "ab" plus "c" give a match length of 2 * 1000 + 1 = 2001. A million repeats
// raise 1016 instead of exhausting the stack, leave no groups set, and do not stop the next search
// from working.
TEST(Regex, LongInputThroughAGeneralLoopRaisesInsteadOfOverflowing) {
    TRegex r;
    r.SetExpression("(ab)*c");
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "ab";
    ASSERT_TRUE(r.Exec(text + "c")); // ordinary lengths are untouched
    EXPECT_EQ(r.MatchLen(0), 2001);

    text.clear();
    for (int i = 0; i < 1000000; ++i)
        text += "ab";
    ERegex e = Raised([&] { r.Exec(text + "c"); });
    EXPECT_EQ(e.ErrorCode(), 1016);
    EXPECT_EQ(e.Message(), "TRegex(exec): Recursion Too Deep");
    EXPECT_EQ(r.MatchPos(0), -1);
    // The engine stays usable.
    EXPECT_TRUE(r.Exec("ababc"));
}

// The stop comes from the stack the searching thread really has: a thread with less than the
// engine's own allowance stops with 1016 too, instead of overflowing its stack (a crash).
TEST(Regex, LongInputOnASmallStackRaisesInsteadOfOverflowing) {
    // The input is 400000 repeats of "ab", 800000 characters before the "c" is appended.
    std::string text;
    for (int i = 0; i < 400000; ++i)
        text += "ab";
    for (const char* pattern : {"(ab)*c", "(ab)*$"}) {
        // Both patterns run with a 256 KiB and with a 1 MiB stack size.
        for (size_t stack : {size_t(256) * 1024, size_t(1024) * 1024}) {
            SCOPED_TRACE(std::string(pattern) + " on " + std::to_string(stack / 1024) + " KiB");
            // code starts at 0, so a body that never ran or raised nothing fails the check for
            // 1016.
            int code = 0;
            bool after = false;
            RunWithStack(stack, [&] {
                TRegex r;
                r.SetExpression(pattern);
                code = Raised([&] { r.Exec(text + "c"); }).ErrorCode();
                after = r.Exec("ababc");
            });
            EXPECT_EQ(code, 1016);
            EXPECT_TRUE(after) << "the engine stays usable on that thread";
        }
    }
}

// Each pattern repeats a single character, or a back-reference to a one-character group, across
// 2000000 'a's followed by an 'x', and must match all 2000001 characters without raising 1016.
TEST(Regex, SingleCharacterRepeatsDoNotRecurseOverLongInputs) {
    TRegex r;
    const std::string text = std::string(2000000, 'a') + "x";
    for (const char* pattern : {"a*x", "a+?x", "[a-z]{1,}?x", "(a)\\1*x"}) {
        r.SetExpression(pattern);
        ASSERT_TRUE(r.Exec(text)) << pattern;
        EXPECT_EQ(r.MatchLen(0), 2000001) << pattern;
    }
}

// The dump is compared as exact text, so any change to its line layout or to the prefix line
// breaks the check.
TEST(Regex, DumpListsTheProgramAndItsPrefilters) {
    TRegex r;
    r.SetExpression("ab");
    EXPECT_EQ(r.DumpProgram(),
              "1 ALT -> 14\n6 LIT \"ab\" -> 14\n14 END -> 0\nprefix [a] [b] keys 1 0 whole\n");
}

} // namespace
