/*
 * Runs the TRegex object: the pattern, the modifiers and the character settings feed a program
 * that is compiled lazily on the first search or dump, and any change to a setting the program
 * depends on discards it so the next CheckProgram compiles again. Exec copies the input and hands
 * the program, the case table, the word and line-separator tables and the paired separator to a
 * matcher, which writes group start and end pointers into the object's arrays, pointing into that
 * copy. Errors go through the virtual RaiseError, which records the code and throws ERegex;
 * callers still return after it in case an override does not throw. Default case folding comes
 * from Windows-1251 tables built once, on first use.
 */
#include "regex/Regex.h"

#include "regex/RegexCompiler.h"
#include "regex/RegexMatcher.h"
#include "regex/RegexProgram.h"

using regex_program::RegexProgram;

namespace {

// Windows-1251 case pairs: lower-case letter, its capital.
constexpr unsigned char kCasePairs[][2] = {
    {0x83, 0x81}, {0x90, 0x80}, {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9D, 0x8D},
    {0x9E, 0x8E}, {0x9F, 0x8F}, {0xA2, 0xA1}, {0xB3, 0xB2}, {0xB4, 0xA5},
    {0xB8, 0xA8}, {0xBA, 0xAA}, {0xBC, 0xA3}, {0xBE, 0xBD}, {0xBF, 0xAF},
};

// Both tables start as the identity; each pair maps the lower byte up and the upper byte down, so
// a byte in no pair maps to itself in both tables.
struct CaseTables {
    unsigned char upper[256];
    unsigned char lower[256];
    CaseTables() {
        for (int c = 0; c < 256; ++c)
            upper[c] = lower[c] = static_cast<unsigned char>(c);
        auto pair = [this](int lo, int up) {
            upper[lo] = static_cast<unsigned char>(up);
            lower[up] = static_cast<unsigned char>(lo);
        };
        // ASCII letters sit 32 above their capitals: 'a' (0x61) pairs with 'A' (0x41).
        for (int c = 'a'; c <= 'z'; ++c)
            pair(c, c - 32);
        for (int c = 0xE0; c <= 0xFF; ++c)
            pair(c, c - 32);
        for (const auto& p : kCasePairs)
            pair(p[0], p[1]);
    }
};

// The function-local static builds the tables once, on first use, and every later call shares
// them.
const CaseTables& Cp1251Case() {
    static const CaseTables tables;
    return tables;
}

// The message of each error code; the codes are the named ones of TRegexErrorCode.
struct ErrorText {
    int code;
    const char* text;
};
constexpr ErrorText kErrorTexts[] = {
    {regexNoErrors, "No errors"},
    {regexCompNullArgument, "TRegex(comp): Null Argument"},
    {regexCompTooBig, "TRegex(comp): Regexp Too Big"},
    {regexCompTooManyGroups, "TRegex(comp): ParseReg Too Many ()"},
    {regexCompUnmatchedOpen, "TRegex(comp): ParseReg Unmatched ()"},
    {regexCompUnmatchedClose, "TRegex(comp): ParseReg Unmatched ()"},
    {regexCompJunkOnEnd, "TRegex(comp): ParseReg Junk On End"},
    {regexCompOperandCouldBeEmpty, "TRegex(comp): *+ Operand Could Be Empty"},
    {regexCompNestedQuantifier, "TRegex(comp): Nested *?+"},
    {regexCompBadHexDigit, "TRegex(comp): Bad Hex Digit"},
    {regexCompInvalidRange, "TRegex(comp): Invalid [] Range"},
    {regexCompClassTrailingBackslash, "TRegex(comp): Parse Atom Trailing \\"},
    {regexCompNoHexCode, "TRegex(comp): No Hex Code After \\x"},
    {regexCompHexCodeTooBig, "TRegex(comp): Hex Code After \\x Is Too Big"},
    {regexCompUnmatchedBracket, "TRegex(comp): Unmatched []"},
    {regexCompInternalUrp, "TRegex(comp): Internal Urp"},
    {regexCompQuantifierFollowsNothing, "TRegex(comp): ?+*{ Follows Nothing"},
    {regexCompTrailingBackslash, "TRegex(comp): Trailing \\"},
    {regexCompInternalDisaster, "TRegex(comp): RarseAtom Internal Disaster"},
    {regexCompBracesTooBig, "TRegex(comp): BRACES Argument Too Big"},
    {regexCompBracesMinGreaterThanMax, "TRegex(comp): BRACE Min Param Greater then Max"},
    {regexCompUnclosedComment, "TRegex(comp): Unclosed (?#Comment)"},
    {regexCompComplexBraces, "TRegex(comp): BRACES '{min,max}' and non-greedy ops '*?', '+?', "
                             "'?\?' are not supported for complex cases"},
    {regexCompBadModifier, "TRegex(comp): Urecognized Modifier"},
    {regexCompBadLinePairedSeparator,
     "TRegex(comp): LinePairedSeparator must countain two different chars or no chars at all"},
    {regexExecRepeatInappropriate, "TRegex(exec): RegRepeat Called Inappropriately"},
    {regexExecMemoryCorruption, "TRegex(exec): MatchPrim Memory Corruption"},
    {regexExecCorruptedPointers, "TRegex(exec): MatchPrim Corrupted Pointers"},
    {regexExecNoExpression, "TRegex(exec): Not Assigned Expression Property"},
    {regexExecCorruptedProgram, "TRegex(exec): Corrupted Program"},
    {regexExecNoInput, "TRegex(exec): No Input String Specified"},
    {regexExecOffsetNotPositive, "TRegex(exec): Offset Must Be Greater Then 0"},
    {regexExecNextWithoutExec, "TRegex(exec): ExecNext Without Exec[Pos]"},
    {regexExecNoInputString, "TRegex(exec): GetInputString Without InputString"},
    {regexDumpCorruptedOpcode, "TRegex(dump): Corrupted Opcode"},
    {regexExecLoopStackExceeded, "TRegex(exec): Loop Stack Exceeded"},
    {regexExecLoopWithoutEntry, "TRegex(exec): Loop Without LoopEntry !"},
    {regexExecRecursionTooDeep, "TRegex(exec): Recursion Too Deep"},
    {regexMiscBadPCode, "TRegex(misc): Bad p-code imported"},
};

// A linear scan; a code with no entry gives null, which ErrorText turns into its fallback text.
const char* ErrorMessage(int code) {
    for (const ErrorText& e : kErrorTexts)
        if (e.code == code)
            return e.text;
    return nullptr;
}

} // namespace

unsigned char TRegex::DefaultCaseInverter(unsigned char c) {
    const CaseTables& t = Cp1251Case();
    // The upper case wins when it differs, else the lower case: 'a' gives 'A', 'A' gives 'a', and
    // '5', which is in no pair, gives '5'.
    return t.upper[c] != c ? t.upper[c] : t.lower[c];
}

TRegex::TRegex()
    : spaceChars_(" \t\n\r\f"),
      wordChars_("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_"),
      lineBreakChars_("\r\n"), caseInverter_(&TRegex::DefaultCaseInverter) {
    // Every byte's counterpart is filled in here from the default inverter; SetCaseInverter
    // refills the table from another inverter.
    for (int c = 0; c < 256; ++c)
        caseTable_[c] = DefaultCaseInverter(static_cast<unsigned char>(c));
    RebuildCharacterTables();
}

void TRegex::RebuildCharacterTables() {
    // Both tables are cleared first so that characters dropped from the strings stop counting;
    // duplicates in a string are harmless.
    for (int c = 0; c < 256; ++c)
        lineSeparators_[c] = wordTable_[c] = false;
    for (unsigned char c : lineBreakChars_)
        lineSeparators_[c] = true;
    for (unsigned char c : wordChars_)
        wordTable_[c] = true;
}

TRegex::~TRegex() = default;

void TRegex::DiscardProgram() {
    program_.reset();
}

void TRegex::SetExpression(const std::string& text) {
    // Any change discards the compiled program, so that a search never runs a pattern other
    // than the present one (an empty expression then fails with code 1003).
    if (text != expression_ || !program_) {
        expression_ = text;
        DiscardProgram();
    }
}

bool TRegex::Exec(const std::string& input) {
    // Groups are cleared before the input changes, since their pointers point into the old buffer.
    ClearGroups();
    if (input_.size() == input.size())
        input_.replace(0, input.size(), input); // keeps the buffer
    else
        input_ = input;
    inputSet_ = true;
    return ExecPos(1);
}

// Only the slots a search may have set are cleared: the program's groups. Most programs have
// none but the whole match.
void TRegex::ClearGroups() {
    // Slot 0 is cleared even when liveGroups_ is 0, so the whole match is unset after every clear.
    groupStart_[0] = groupEnd_[0] = nullptr;
    for (int i = 1; i < liveGroups_; ++i)
        groupStart_[i] = groupEnd_[i] = nullptr;
    // Zero makes a second clear touch slot 0 only.
    liveGroups_ = 0;
}

bool TRegex::ExecPos(int offset) {
    ClearGroups();
    CheckProgram();
    if (!program_)
        return false;
    if (!inputSet_) {
        RaiseError(regexExecNoInput);
        return false;
    }
    if (offset < 1) {
        RaiseError(regexExecOffsetNotPositive);
        return false;
    }
    // Offset size+1 still searches, starting at the end of the input: for a 5-character input,
    // offset 6 searches, while offset 7 returns false with no error.
    if (static_cast<size_t>(offset) > input_.size() + 1)
        return false;

    regex_program::MatchEnvironment env;
    env.caseTable = caseTable_;
    env.wordChars = wordTable_;
    env.lineSeparators = lineSeparators_;
    env.paired = pairedAssigned_;
    env.pairedHead = pairedHead_;
    env.pairedTail = pairedTail_;

    const auto* begin = reinterpret_cast<const unsigned char*>(input_.c_str());
    const unsigned char* end = begin + input_.size();
    regex_program::RegexMatcher matcher(*program_, env, groupStart_, groupEnd_);
    // Set before the search so that ClearGroups, whether here on a failure or at the next search,
    // clears every slot the matcher could write: a program with 2 groups gives 3 slots, 0 to 2.
    liveGroups_ = program_->groupCount + 1;
    try {
        // The start pointer is offset - 1 bytes in, which turns the 1-based offset into an index.
        return matcher.Search(begin, end, begin + (offset - 1));
    } catch (const regex_program::MatchError& e) {
        // A failed search may have left partial groups, so they are cleared before the error is
        // raised.
        ClearGroups();
        RaiseError(e.code);
        return false;
    }
}

void TRegex::CheckProgram() {
    // A program compiled under other modifiers is dropped, because the modifiers go into the
    // compile options.
    if (program_ && modifiers_ != compiledModifiers_)
        DiscardProgram();
    // The line-separator set follows LineBreakChars as it is set (RebuildCharacterTables).
    if (!program_) {
        if (expression_.empty()) {
            RaiseError(regexExecNoExpression);
            return;
        }
        CompileProgram();
        if (!program_)
            return;
    }
    // A program is kept only if its code begins with the magic value; otherwise code 1004 is
    // raised and the program is discarded.
    if (program_->code.empty() || program_->code[0] != regex_program::kMagic) {
        RaiseError(regexExecCorruptedProgram);
        DiscardProgram();
    }
}

void TRegex::CompileProgram() {
    DiscardProgram();
    if (expression_.empty()) {
        RaiseError(regexCompNullArgument);
        return;
    }
    regex_program::CompileOptions options;
    options.modifiers = modifiers_;
    options.caseTable = caseTable_;
    options.spaceChars = spaceChars_;
    options.wordChars = wordChars_;
    options.lineBreakChars = lineBreakChars_;
    // -1 marks that no paired separator is set.
    options.pairedHead = pairedAssigned_ ? pairedHead_ : -1;
    options.lineSeparatorsExist = !lineBreakChars_.empty() || pairedAssigned_;
    // Recorded before compiling, so CheckProgram compares against the modifiers of the last
    // attempt.
    compiledModifiers_ = modifiers_;
    try {
        program_ = std::make_unique<RegexProgram>(regex_program::Compile(expression_, options));
    } catch (const regex_program::CompileError& e) {
        // The parser's position is held only while RaiseError runs, so that the message and the
        // exception carry it. It goes back to 0 whether RaiseError throws or returns, so later
        // errors never see a stale position.
        compilePosition_ = e.position;
        try {
            RaiseError(e.code);
        } catch (...) {
            compilePosition_ = 0;
            throw;
        }
        compilePosition_ = 0;
    }
}

std::string TRegex::GetGroupText(int n) const {
    if (n < 0 || n >= kGroupCount || !inputSet_ || !groupStart_[n] || !groupEnd_[n])
        return std::string();
    return std::string(reinterpret_cast<const char*>(groupStart_[n]),
                       static_cast<size_t>(groupEnd_[n] - groupStart_[n]));
}

int TRegex::MatchPos(int n) const {
    if (n < 0 || n >= kGroupCount || !groupStart_[n] || !groupEnd_[n])
        return -1;
    // The start pointer's offset in the input plus one: a group starting at index 4 reports
    // position 5.
    return static_cast<int>(groupStart_[n] -
                            reinterpret_cast<const unsigned char*>(input_.c_str())) +
           1;
}

int TRegex::MatchLen(int n) const {
    if (n < 0 || n >= kGroupCount || !groupStart_[n] || !groupEnd_[n])
        return -1;
    return static_cast<int>(groupEnd_[n] - groupStart_[n]);
}

bool TRegex::Modifier(int index) {
    if (index < 1 || index > 6) {
        RaiseError(regexBadModifierIndex);
        return false;
    }
    // Index n addresses bit n-1: index 4 tests 1u << 3, which is modG (8).
    return (modifiers_ & (1u << (index - 1))) != 0;
}

void TRegex::SetModifier(int index, bool on) {
    if (index < 1 || index > 6) {
        RaiseError(regexBadModifierIndex);
        return;
    }
    const unsigned bit = 1u << (index - 1);
    modifiers_ = on ? (modifiers_ | bit) : (modifiers_ & ~bit);
}

bool TRegex::ParseModifiers(const std::string& text, unsigned& set) {
    bool clear = false;
    // For example, "i-s" sets modI and then clears modS; letters before the "-" stay set.
    for (char ch : text) {
        unsigned bit;
        switch (ch) {
        case '-':
            clear = true;
            continue;
        case 'i':
        case 'I':
            bit = modI;
            break;
        case 'r':
        case 'R':
            bit = modR;
            break;
        case 's':
        case 'S':
            bit = modS;
            break;
        case 'g':
        case 'G':
            bit = modG;
            break;
        case 'm':
        case 'M':
            bit = modM;
            break;
        case 'x':
        case 'X':
            bit = modX;
            break;
        default:
            return false;
        }
        // Bits of letters that are not read keep their values in `set`.
        set = clear ? (set & ~bit) : (set | bit);
    }
    return true;
}

// The classes \s and \w, "^" and "$" and the case folding are compiled into the program, so a
// change of any of these character settings discards it as well.
void TRegex::SetSpaceCharacters(const std::string& chars) {
    // Space characters only reach the compile options, so no character table is rebuilt.
    if (chars != spaceChars_) {
        spaceChars_ = chars;
        DiscardProgram();
    }
}

void TRegex::SetWordCharacters(const std::string& chars) {
    if (chars != wordChars_) {
        wordChars_ = chars;
        RebuildCharacterTables();
        DiscardProgram();
    }
}

void TRegex::SetLineBreakChars(const std::string& chars) {
    if (chars != lineBreakChars_) {
        lineBreakChars_ = chars;
        RebuildCharacterTables();
        DiscardProgram();
    }
}

std::string TRegex::LinePairedSeparator() const {
    if (!pairedAssigned_)
        return std::string();
    return std::string{static_cast<char>(pairedHead_), static_cast<char>(pairedTail_)};
}

void TRegex::SetLinePairedSeparator(const std::string& pair) {
    if (pair.empty()) {
        if (pairedAssigned_) {
            pairedAssigned_ = false;
            DiscardProgram();
        }
        return;
    }
    // Anything other than two different characters is refused with code 128 and leaves the old
    // separator in place: both "\r\r" and "\r" are refused.
    if (pair.size() != 2 || pair[0] == pair[1]) {
        RaiseError(regexCompBadLinePairedSeparator);
        return;
    }
    const auto head = static_cast<unsigned char>(pair[0]);
    const auto tail = static_cast<unsigned char>(pair[1]);
    // The program is discarded only on a real change.
    if (!pairedAssigned_ || head != pairedHead_ || tail != pairedTail_) {
        pairedAssigned_ = true;
        pairedHead_ = head;
        pairedTail_ = tail;
        DiscardProgram();
    }
}

void TRegex::SetCaseInverter(TCaseInverter inverter) {
    // A null inverter restores the default, so caseInverter_ is never empty.
    caseInverter_ = inverter ? std::move(inverter) : TCaseInverter(&TRegex::DefaultCaseInverter);
    // Every byte's entry is recomputed from the new inverter, and the program, which was compiled
    // with the old case table, is discarded.
    for (int c = 0; c < 256; ++c)
        caseTable_[c] = caseInverter_(static_cast<unsigned char>(c));
    DiscardProgram();
}

void TRegex::RaiseError(int code) {
    // lastError_ is set before the throw, so it still holds the code after the exception is
    // caught.
    lastError_ = code;
    std::string message = ErrorText(code);
    int position = 0;
    // Compile-time codes (below 1000) carry the parser position in both the message and the
    // exception: code 103 at position 7 reads "TRegex(comp): ParseReg Unmatched () (pos 7)". Other
    // codes carry position 0.
    if (code < 1000) {
        position = compilePosition_;
        message += " (pos " + std::to_string(position) + ")";
    }
    throw ERegex(message, code, position);
}

std::string TRegex::ErrorText(int code) const {
    const char* message = ErrorMessage(code);
    // Codes with no table entry read "Unknown error".
    return message ? message : "Unknown error";
}

std::string TRegex::DumpProgram() {
    CheckProgram();
    // Empty when no program could be compiled and RaiseError returned instead of throwing.
    if (!program_)
        return std::string();
    return regex_program::DumpProgram(*program_);
}
