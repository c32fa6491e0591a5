// Compiles and searches arbitrary bytes. Layout of a fuzz input: one byte of modifiers, one byte
// giving the pattern's length, the pattern, then the text to search. The engine backtracks and
// has no step limit: nested repetition ("(a+)+b", "([a*-c]+)*ab") costs time exponential in the
// text's length, and a run of quantifiers ("a*a*a*a*b") a power of it, above all in the program
// without its prefilters, so one 48-byte text could outlast any run. The text is cut to the longest
// length at which an upper bound of the pattern's backtracking, worked out from its shape, stays
// within a budget; patterns of a few quantifiers keep their whole text, nested ones are still
// searched over several bytes.
//
// Two checks: through TRegex, every group of a match lies inside the input; and the program's
// prefilters change no result: the program as compiled and the same program with its prefix,
// leading run and run literal taken away (so that every place the first-character set allows is
// tried) find the same matches with the same groups, or raise the same error, walking the text
// match by match. That text may be longer, so that the sixteen-place tests run on it.

#include "regex/Regex.h"
#include "regex/RegexCompiler.h"
#include "regex/RegexMatcher.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace regex_program;

namespace {

constexpr size_t kTextLength = 20;
constexpr size_t kWalkedTextLength = 48;
// Attempts a search may make (at about half a microsecond each under the sanitizers).
constexpr double kBacktrackBudget = 1 << 18;

// The shape of a pattern as far as backtracking goes: every quantifier and alternative is a
// choice; depth is the deepest stack of quantifiers over quantifiers or alternatives ("(a+)*"
// and "(a|b)*" are 2, "((a+)+)+" is 3). The walk reads items as the compiler does ("\x",
// classes, "(?...)" comments and modifiers up to their ")", and with extended syntax "#"
// comments to the end of the line) and may only overestimate: a literal "{" or a lazy "?"
// counts as a choice too.
struct PatternShape {
    int choices = 0;
    int depth = 0;
};

PatternShape MeasurePattern(const std::string& pattern, bool extended) {
    struct Group {
        int levels = 0; // the deepest quantifier stack inside
        bool alternatives = false;
    };
    std::vector<Group> groups(1);
    PatternShape shape;
    int last = -1; // the quantifier levels of the item just read; -1 after none
    const size_t n = pattern.size();
    for (size_t i = 0; i < n; ++i) {
        switch (pattern[i]) {
        case '\\':
            ++i;
            last = 0;
            break;
        case '[': // "^" and a leading "]" belong to the class
            if (i + 1 < n && pattern[i + 1] == '^')
                ++i;
            if (i + 1 < n && pattern[i + 1] == ']')
                ++i;
            while (++i < n && pattern[i] != ']')
                if (pattern[i] == '\\')
                    ++i;
            last = 0;
            break;
        case '#':
            while (extended && i + 1 < n && pattern[i + 1] != '\r' && pattern[i + 1] != '\n')
                ++i;
            last = 0;
            break;
        case '(':
            if (i + 1 < n && pattern[i + 1] == '?') {
                while (i + 1 < n && pattern[i + 1] != ')')
                    ++i;
                ++i;
                last = 0;
                break;
            }
            groups.emplace_back();
            last = -1;
            break;
        case ')':
            last = 0;
            if (groups.size() > 1) {
                last = groups.back().levels + (groups.back().alternatives ? 1 : 0);
                groups.pop_back();
                groups.back().levels = std::max(groups.back().levels, last);
            }
            break;
        case '|':
            ++shape.choices;
            groups.back().alternatives = true;
            last = -1;
            break;
        case '*':
        case '+':
        case '?':
        case '{':
            ++shape.choices;
            if (last >= 0) {
                groups.back().levels = std::max(groups.back().levels, last + 1);
                shape.depth = std::max(shape.depth, last + 1);
            }
            last = -1;
            break;
        default:
            last = 0;
        }
    }
    return shape;
}

// Extended syntax may be switched on inside the pattern: the larger of both readings.
PatternShape MeasurePattern(const std::string& pattern) {
    const PatternShape plain = MeasurePattern(pattern, false);
    const PatternShape extended = MeasurePattern(pattern, true);
    return {std::max(plain.choices, extended.choices), std::max(plain.depth, extended.depth)};
}

// The longest text, up to limit, whose search the shape keeps within the budget: at each of the
// n + 1 places, the ways of sharing n characters among the choices, C(n + choices, choices),
// times depth^n for nested repetition.
size_t AffordableLength(const PatternShape& shape, size_t limit) {
    for (size_t n = 1; n <= limit; ++n) {
        double cost = static_cast<double>(n + 1);
        for (int k = 1; k <= shape.choices; ++k)
            cost = cost * static_cast<double>(n + k) / k;
        if (shape.depth >= 2)
            cost *= std::pow(static_cast<double>(shape.depth), static_cast<double>(n));
        if (cost > kBacktrackBudget)
            return n - 1;
    }
    return limit;
}

// The settings a new TRegex compiles and searches with.
struct DefaultSettings {
    uint8_t caseTable[256];
    bool lineSeparators[256] = {};
    bool wordChars[256] = {};
    CompileOptions options;
    MatchEnvironment env;

    DefaultSettings(unsigned modifiers, bool paired) {
        TRegex defaults;
        for (int c = 0; c < 256; ++c)
            caseTable[c] = TRegex::DefaultCaseInverter(static_cast<unsigned char>(c));
        for (unsigned char c : defaults.LineBreakChars())
            lineSeparators[c] = true;
        for (unsigned char c : defaults.WordCharacters())
            wordChars[c] = true;
        options.modifiers = modifiers;
        options.caseTable = caseTable;
        options.spaceChars = defaults.SpaceCharacters();
        options.wordChars = defaults.WordCharacters();
        options.lineBreakChars = defaults.LineBreakChars();
        options.pairedHead = paired ? '\r' : -1;
        options.lineSeparatorsExist = true;
        env.caseTable = caseTable;
        env.wordChars = wordChars;
        env.lineSeparators = lineSeparators;
        env.paired = paired;
        env.pairedHead = '\r';
        env.pairedTail = '\n';
    }
};

struct Outcome {
    bool found = false;
    int error = 0;
    RegexMatcher::Groups starts = {};
    RegexMatcher::Groups ends = {};
};

Outcome SearchFrom(const RegexProgram& program, const MatchEnvironment& env, const uint8_t* begin,
                   const uint8_t* end, const uint8_t* from) {
    Outcome out;
    RegexMatcher matcher(program, env, out.starts, out.ends);
    try {
        out.found = matcher.Search(begin, end, from);
    } catch (const MatchError& e) {
        out.error = e.code;
    }
    return out;
}

void CompareWithoutPrefilters(const std::string& pattern, unsigned modifiers, bool paired,
                              const std::string& text) {
    const DefaultSettings settings(modifiers, paired);
    RegexProgram program;
    try {
        program = Compile(pattern, settings.options);
    } catch (const CompileError&) {
        return;
    }
    RegexProgram plain = program;
    plain.prefix = PrefixScan{};
    plain.prefixIsMatch = plain.runIsMatch = false;
    plain.leadingRun = plain.runLiteral = 0;

    const auto* begin = reinterpret_cast<const uint8_t*>(text.c_str());
    const uint8_t* end = begin + text.size();
    for (const uint8_t* from = begin; from <= end;) {
        const Outcome a = SearchFrom(program, settings.env, begin, end, from);
        const Outcome b = SearchFrom(plain, settings.env, begin, end, from);
        if (a.error != b.error || (!a.error && a.found != b.found))
            __builtin_trap(); // the prefilters changed whether there is a match
        if (a.error || !a.found)
            return;
        if (!std::equal(std::begin(a.starts), std::end(a.starts), std::begin(b.starts)) ||
            !std::equal(std::begin(a.ends), std::end(a.ends), std::begin(b.ends)))
            __builtin_trap(); // ... or which match, or its groups
        from = a.starts[0] + std::max<std::ptrdiff_t>(a.ends[0] - a.starts[0], 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    const unsigned modifiers = data[0];
    const size_t patternLength = data[1] % 32;
    data += 2;
    size -= 2;
    if (patternLength > size)
        return 0;
    const std::string pattern(reinterpret_cast<const char*>(data), patternLength);
    const std::string rest(reinterpret_cast<const char*>(data + patternLength),
                           size - patternLength);
    const PatternShape shape = MeasurePattern(pattern);
    const std::string text = rest.substr(0, AffordableLength(shape, kTextLength));

    TRegex r;
    for (int i = 1; i <= 6; ++i)
        r.SetModifier(i, (modifiers >> (i - 1)) & 1);
    if (modifiers & 0x40)
        r.SetLinePairedSeparator("");
    r.SetExpression(pattern);
    try {
        if (r.Exec(text)) {
            for (int n = 0; n < TRegex::kGroupCount; ++n) {
                std::string group = r.GetGroupText(n);
                if (r.MatchPos(n) > 0 &&
                    (static_cast<size_t>(r.MatchPos(n) - 1 + r.MatchLen(n)) > text.size() ||
                     group.size() != static_cast<size_t>(r.MatchLen(n))))
                    __builtin_trap(); // a group outside the input
            }
            r.ExecPos(r.MatchPos(0) + 1);
        }
        r.DumpProgram();
    } catch (const ERegex&) {
    }

    CompareWithoutPrefilters(pattern, r.Modifiers(), !(modifiers & 0x40),
                             rest.substr(0, AffordableLength(shape, kWalkedTextLength)));
    return 0;
}
