#include "device/ReplyLine.h"

#include "device/util/Helpers.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Strings.h"

#include <algorithm>

namespace {

// A character a keyword may hold.
bool IsNameChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The unit's keywords: a value line whose name ends in one of them (a letter of line noise before
// it) answers that keyword. "alphon" and "ing" take one hexadecimal digit after them.
constexpr std::string_view kKeywords[] = {
    "object",     "periodgsm", "periodgps", "periodgs1",  "periodgp1", "activetime", "activetim1",
    "dontsleep",  "wakefr",    "zone",      "dzonesleep", "zact",      "zren",       "flagact",
    "flagren",    "mflag",     "gapn",      "gphone",     "gprsname",  "gprspswd",   "ipadr",
    "ipport",     "servpswd",  "gprsena",   "activegsm",  "timegpres", "allogic",    "enaing",
    "dontcharge", "edgeign",   "cursupp",   "lookign",    "typepan",   "pgps",       "point",
    "nspoint",    "v",         "erase",     "read"};
constexpr std::string_view kIndexedKeywords[] = {"alphon", "ing"};

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The longest keyword of the unit (or `own`, the request's) that a name ends in, in lower case;
// empty when it ends in none.
std::string KeywordEnding(std::string_view name, std::string_view own) {
    const std::string lower = LowerCase(std::string(name));
    std::string found;
    const auto take = [&](std::string keyword) {
        if (keyword.size() > found.size() && EndsWith(lower, keyword))
            found = std::move(keyword);
    };
    for (std::string_view keyword : kKeywords)
        take(std::string(keyword));
    if (!lower.empty() && HexDigitValue(lower.back()) >= 0)
        for (std::string_view stem : kIndexedKeywords)
            take(std::string(stem) + lower.back());
    take(LowerCase(std::string(own)));
    return found;
}

} // namespace

TReplyLineRule::TReplyLineRule(std::string_view keyword, std::string_view terminator,
                               TTerminatorAt at)
    : keyword_(keyword), terminator_(Cp1251UpperCase(terminator)), at_(at) {}

TReplyLineRule TReplyLineRule::Records(int first, int last, std::string_view terminator) {
    TReplyLineRule rule({}, terminator);
    rule.first_ = first;
    rule.last_ = last;
    return rule;
}

TReplyLine TReplyLineRule::Read(std::string_view line) const {
    TReplyLine read;
    const size_t mark = line.find('>');
    if (mark == std::string_view::npos) {
        read.Value = Trim(line);
        const std::string word = Trim(Core(line));
        if (IsTerminator(line))
            read.Kind = TReplyLineKind::Terminator;
        else if (SameText(word, "ERROR"))
            read.Kind = TReplyLineKind::Refusal;
        else if (first_ >= 0)
            ReadRecordLine(line, read);
        else
            read.Answer = !word.empty();
        return read;
    }
    if (first_ >= 0) {
        ReadRecordLine(line, read);
        return read;
    }
    const size_t value = ValueStart(line, keyword_);
    read.Named = value != std::string_view::npos;
    const std::string name = NameOfLine(line);
    // A letter of line noise may stand before the keyword ("Aperiodgsm>000A"): a name that ends
    // in this request's keyword, and in no longer keyword of the unit ("nspoint" for "point"),
    // names it.
    const bool noisyName = !read.Named && !keyword_.empty() && !name.empty() &&
                           KeywordEnding(name, keyword_) == LowerCase(keyword_);
    if (read.Named || noisyName || keyword_.empty() || name.empty()) {
        read.Kind = TReplyLineKind::Own;
        read.Answer = true;
        read.Named = read.Named || noisyName;
        read.Value = Trim(line.substr(value != std::string_view::npos ? value : mark + 1));
    } else {
        read.Kind = TReplyLineKind::Other;
        read.Value = Trim(line);
    }
    return read;
}

void TReplyLineRule::ReadRecordLine(std::string_view line, TReplyLine& read) const {
    constexpr size_t digits = 4;
    const size_t mark = line.find('>');
    if (mark == std::string_view::npos) {
        // A record whose ">" was lost on the way, or what is left of a line cut short: unless it
        // names a keyword, the unit sent it for this range.
        if (NamesKeyword(line) || AfterNoise(line).empty())
            return; // text
        read.Kind = TReplyLineKind::Own;
        read.Answer = true;
        read.Value = Trim(line);
        return;
    }
    // The index: the 4 characters before ">", at the line's start or after noise.
    int index = -1;
    if (mark >= digits && (mark == digits || !IsNameChar(line[mark - digits - 1]))) {
        index = 0;
        for (size_t i = mark - digits; i < mark && index >= 0; ++i) {
            const int digit = HexDigitValue(line[i]);
            index = digit < 0 ? -1 : index * 16 + digit;
        }
    }
    const bool inRange = index >= first_ && index <= last_;
    if (!inRange && (index >= 0 || NamesKeyword(line.substr(0, mark)))) {
        // Another request's: a record of another range, a keyword's value.
        read.Kind = TReplyLineKind::Other;
        read.Value = Trim(line);
        return;
    }
    // A line of the range, whole or damaged on the way (its record, or its index: a line that
    // names neither a keyword nor another range is one the unit sent for this range).
    read.Kind = TReplyLineKind::Own;
    read.Named = inRange;
    read.Answer = true;
    read.Value = Trim(inRange ? line.substr(mark - digits) : line);
}

bool TReplyLineRule::NamesKeyword(std::string_view text) {
    // Every keyword of the unit holds a Latin letter beyond the hexadecimal digits; an index,
    // whole or damaged, holds none.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return (c >= 'G' && c <= 'Z') || (c >= 'g' && c <= 'z'); });
}

std::vector<TReplyLine> TReplyLineRule::ReadAll(std::string_view reply) const {
    std::vector<TReplyLine> lines;
    AnyLine(reply, [&](std::string_view line, bool) {
        lines.push_back(Read(line));
        return false;
    });
    return lines;
}

bool TReplyLineRule::IsNoise(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x80 && !IsNameChar(c);
}

std::string_view TReplyLineRule::AfterNoise(std::string_view line) {
    size_t start = 0;
    while (start < line.size() && IsNoise(line[start]))
        ++start;
    return line.substr(start);
}

std::string_view TReplyLineRule::Core(std::string_view line) {
    line = AfterNoise(line);
    size_t end = line.size();
    while (end > 0 && IsNoise(line[end - 1]))
        --end;
    return line.substr(0, end);
}

bool TReplyLineRule::IsWord(std::string_view line, std::string_view word) {
    // A line holding ">" is a value line, whatever its value reads (">ERROR", ">busy").
    return line.find('>') == std::string_view::npos && SameText(Trim(Core(line)), word);
}

bool TReplyLineRule::IsTerminator(std::string_view line) const {
    const std::string core = Cp1251UpperCase(Core(line));
    switch (at_) {
    case TTerminatorAt::LineEnd:
        return !terminator_.empty() && EndsWith(core, terminator_);
    case TTerminatorAt::Within:
        return !terminator_.empty() && core.find(terminator_) != std::string::npos;
    case TTerminatorAt::Alone:
        break;
    }
    return core == terminator_;
}

std::string TReplyLineRule::NameOfLine(std::string_view line) {
    const size_t mark = line.find('>');
    if (mark == std::string_view::npos)
        return std::string();
    return Trim(AfterNoise(line.substr(0, mark)));
}

size_t TReplyLineRule::ValueStart(std::string_view line, std::string_view keyword) {
    if (keyword.empty())
        return std::string_view::npos;
    const std::string upper = Cp1251UpperCase(line);
    const std::string mark = Cp1251UpperCase(keyword) + ">";
    size_t found = std::string_view::npos;
    for (size_t at = upper.find(mark); at != std::string::npos; at = upper.find(mark, at + 1))
        if (at == 0 || !IsNameChar(line[at - 1]))
            found = at + mark.size();
    return found;
}
