// quorvan4-regex [--hex] [--all] [--dump] [--modifiers LETTERS] [--] PATTERN: searches every line
// of standard input (bytes, LF-separated, the LF not part of the line) with PATTERN and prints one
// line per input line:
//   match P L [gN P L]...   the 1-based position and length of the match and of each group
//                           that took part
//   nomatch
//   error CODE TEXT
// --hex: each input line holds the bytes of one input as hexadecimal digit pairs, so that an
//        input may hold line breaks ("610a62" is "a", LF, "b").
// --all: every match of the input, the next search starting after the match (one place after an
//        empty one), joined by " ; " on the line: "match 1 2 ; match 5 2 g1 5 1".
// --dump: prints the compiled program and its prefilters instead of reading input.
// --modifiers: modifier letters set on the engine before the pattern is compiled, as
//        ParseModifiers reads them ("im", "-s"); modifiers can also be set inside the pattern.
// --help, -h: prints the usage and ends. An argument starting with "--" that is no option is
//        refused rather than taken as the pattern; "--" makes the next argument the pattern.
// The engine backtracks and has no time limit, so a pattern of nested quantifiers can run for
// minutes on a short line; the usage text says so, for the tool's users.

#include "regex/Regex.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace {

// The bytes of a line of hexadecimal digit pairs; false when the line is not one.
bool FromHex(const std::string& line, std::string& bytes) {
    bytes.clear();
    if (line.size() % 2 != 0)
        return false;
    for (size_t i = 0; i < line.size(); i += 2) {
        unsigned value = 0;
        const char* pair = line.data() + i;
        const auto [end, error] = std::from_chars(pair, pair + 2, value, 16);
        if (error != std::errc() || end != pair + 2)
            return false;
        bytes += static_cast<char>(value);
    }
    return true;
}

// "match P L [gN P L]..." of the last search's match.
std::string MatchText(const TRegex& regex) {
    std::string out =
        "match " + std::to_string(regex.MatchPos(0)) + " " + std::to_string(regex.MatchLen(0));
    for (int n = 1; n < TRegex::kGroupCount; ++n) {
        if (regex.MatchPos(n) < 0)
            continue;
        out += " g" + std::to_string(n) + " " + std::to_string(regex.MatchPos(n)) + " " +
               std::to_string(regex.MatchLen(n));
    }
    return out;
}

std::string Result(TRegex& regex, const std::string& input, bool all) {
    try {
        if (!regex.Exec(input))
            return "nomatch";
        std::string out = MatchText(regex);
        while (all) {
            const int next = regex.MatchPos(0) + std::max(regex.MatchLen(0), 1);
            if (!regex.ExecPos(next))
                break;
            out += " ; " + MatchText(regex);
        }
        return out;
    } catch (const ERegex& e) {
        return "error " + std::to_string(e.ErrorCode()) + " " + e.Message();
    }
}

const char* const kUsage =
    "usage: quorvan4-regex [--hex] [--all] [--dump] [--modifiers LETTERS] [--] PATTERN\n"
    "Searches every line of standard input with PATTERN and prints \"match P L [gN P L]...\",\n"
    "\"nomatch\" or \"error CODE TEXT\" for each. --hex: each line holds one input as hex pairs;\n"
    "--all: every match of a line; --dump: the compiled program instead of a search;\n"
    "--modifiers: modifier letters (\"im\", \"-s\"); --: the next argument is the pattern, even\n"
    "one that starts with \"-\". --help (-h) prints this.\n"
    "The engine backtracks and has no time limit: a pattern of nested quantifiers\n"
    "(such as ((a+)+)+b) can run for minutes on a short line.\n";

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    bool hex = false, all = false, dump = false;
    const char* modifiers = nullptr;
    const char* pattern = nullptr;
    for (int arg = 1; arg < argc; ++arg) {
        const char* a = argv[arg];
        if (pattern != nullptr)
            return Usage(); // anything after the pattern
        if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(a, "--") == 0) {
            if (arg + 2 != argc)
                return Usage();
            pattern = argv[++arg];
        } else if (std::strcmp(a, "--hex") == 0)
            hex = true;
        else if (std::strcmp(a, "--all") == 0)
            all = true;
        else if (std::strcmp(a, "--dump") == 0)
            dump = true;
        else if (std::strcmp(a, "--modifiers") == 0 && arg + 1 < argc)
            modifiers = argv[++arg];
        else if (a[0] == '-' && a[1] == '-')
            return Usage(); // an option the tool does not know, not a pattern
        else
            pattern = a;
    }
    if (pattern == nullptr)
        return Usage();

    std::ios::sync_with_stdio(false);
    TRegex regex;
    if (modifiers) {
        unsigned set = regex.Modifiers();
        if (!TRegex::ParseModifiers(modifiers, set))
            return Usage();
        for (int index = 1; index <= 6; ++index)
            regex.SetModifier(index, (set >> (index - 1)) & 1);
    }
    regex.SetExpression(pattern);
    if (dump) {
        try {
            std::cout << regex.DumpProgram();
        } catch (const ERegex& e) {
            std::cout << "error " << e.ErrorCode() << " " << e.Message() << '\n';
        }
        return 0;
    }
    std::string line, input;
    while (std::getline(std::cin, line)) {
        if (hex && !FromHex(line, input)) {
            std::cout << "error bad hexadecimal input\n";
            continue;
        }
        std::cout << Result(regex, hex ? input : line, all) << '\n';
    }
    return 0;
}
