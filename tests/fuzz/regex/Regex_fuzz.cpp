// Compiles and searches arbitrary bytes. Layout of a fuzz input: one byte of modifiers, one byte
// giving the pattern's length, the pattern, then the text to search. Lengths are kept small so
// that a pattern with exponential backtracking (which every backtracking engine has) does not
// stall the run.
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
#include <cstddef>
#include <cstdint>
#include <string>

using namespace regex_program;

namespace {

constexpr size_t kTextLength = 20;
constexpr size_t kWalkedTextLength = 48;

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
    const std::string text = rest.substr(0, kTextLength);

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
                             rest.substr(0, kWalkedTextLength));
    return 0;
}
