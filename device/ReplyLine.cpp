#include "device/ReplyLine.h"

#include "device/util/Helpers.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Strings.h"

namespace {

// A character a keyword may hold.
bool IsNameChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

TReplyLineRule::TReplyLineRule(std::string_view keyword, std::string_view terminator)
    : keyword_(keyword), terminator_(Cp1251UpperCase(terminator)) {}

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
        const std::string word = Trim(AfterNoise(line));
        if (Cp1251UpperCase(word) == terminator_)
            read.Kind = TReplyLineKind::Terminator;
        else if (SameText(word, "ERROR"))
            read.Kind = TReplyLineKind::Refusal;
        else
            read.Answer = first_ < 0 && !word.empty();
        return read;
    }
    if (first_ >= 0) {
        ReadRecordLine(line, read);
        return read;
    }
    const size_t value = ValueStart(line, keyword_);
    read.Named = value != std::string_view::npos;
    if (read.Named || keyword_.empty() || NameOfLine(line).empty()) {
        read.Kind = TReplyLineKind::Own;
        read.Answer = true;
        read.Value = Trim(line.substr(read.Named ? value : mark + 1));
    } else {
        read.Kind = TReplyLineKind::Other;
        read.Value = Trim(line);
    }
    return read;
}

void TReplyLineRule::ReadRecordLine(std::string_view line, TReplyLine& read) const {
    constexpr size_t digits = 4;
    const size_t mark = line.find('>');
    // The index: the 4 characters before ">", at the line's start or after noise.
    int index = -1;
    if (mark >= digits && (mark == digits || !IsNameChar(line[mark - digits - 1]))) {
        index = 0;
        for (size_t i = mark - digits; i < mark && index >= 0; ++i) {
            const int digit = HexDigitValue(line[i]);
            index = digit < 0 ? -1 : index * 16 + digit;
        }
    }
    if (index < first_ || index > last_) {
        // Another request's: a keyword's value, a record of another range.
        read.Kind = TReplyLineKind::Other;
        read.Value = Trim(line);
        return;
    }
    // A line of the range, whole or damaged on the way: the unit sent that record.
    read.Kind = TReplyLineKind::Own;
    read.Named = true;
    read.Answer = true;
    read.Value = Trim(line.substr(mark - digits));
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

bool TReplyLineRule::IsWord(std::string_view line, std::string_view word) {
    return SameText(Trim(AfterNoise(line)), word);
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
