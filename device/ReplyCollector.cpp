#include "device/ReplyCollector.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Strings.h"

namespace {

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

bool IsWord(std::string_view line, std::string_view word) {
    return SameText(Trim(line), word);
}

// A character a keyword may hold.
bool IsNameChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Calls `take(line, ended)` for every line of `text`, the last one too when it has not ended;
// stops at the first line for which it returns true.
template <typename TTake> bool AnyLine(std::string_view text, TTake take) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = start;
        while (end < text.size() && !IsLineEnd(text[end]))
            ++end;
        if (take(text.substr(start, end - start), end < text.size()))
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

TReplyMatch::TReplyMatch(std::string pattern)
    : Terminator(pattern.empty() ? std::string("\r") : std::move(pattern)) {}

TReplyMatch TReplyMatch::UnitReply(std::string terminator, std::string keyword) {
    TReplyMatch match(std::move(terminator));
    match.Keyword = std::move(keyword);
    match.WholeLine = true;
    return match;
}

TReplyCollector::TReplyCollector(const TReplyMatch& match)
    : wanted_(Cp1251UpperCase(Utf8ToCp1251(match.Terminator))),
      keyword_(Utf8ToCp1251(match.Keyword)), wholeLine_(match.WholeLine) {}

bool TReplyCollector::Add(char byte) {
    if (!wholeLine_)
        AddAnywhere(byte);
    else if (IsLineEnd(byte))
        EndLine(byte);
    else
        line_ += byte;
    return found_;
}

void TReplyCollector::AddAnywhere(char byte) {
    kept_ += byte;
    keptUpper_ += static_cast<char>(Cp1251UpperChar(static_cast<unsigned char>(byte)));
    if (!found_ && keptUpper_.size() >= wanted_.size() &&
        keptUpper_.compare(keptUpper_.size() - wanted_.size(), wanted_.size(), wanted_) == 0)
        found_ = true;
    if (IsLineEnd(byte)) {
        if (IsWord(std::string_view(kept_).substr(lineStart_), "ERROR"))
            refused_ = true;
        lineStart_ = kept_.size();
    }
}

void TReplyCollector::EndLine(char end) {
    std::string line;
    line.swap(line_);
    const bool own = IsOwnLine(line);
    if (skipping_ && !own) {
        stale_ += line + end;
        if (IsWord(line, "OK") || IsWord(line, "ERROR"))
            skipping_ = false;
        return;
    }
    skipping_ = false;
    if (!own && !keyword_.empty() && line.find('>') != std::string::npos) {
        stale_ += line + end;
        skipping_ = true;
        return;
    }
    kept_ += line + end;
    if (Cp1251UpperCase(Trim(line)) == wanted_)
        found_ = true;
    if (IsWord(line, "ERROR"))
        refused_ = true;
}

bool TReplyCollector::IsOwnLine(std::string_view line) const {
    if (line.find('>') == std::string_view::npos)
        return false;
    return keyword_.empty() || NameOfLine(line).empty() ||
           ValueStart(line, keyword_) != std::string_view::npos;
}

std::string TReplyCollector::Bytes() const {
    return skipping_ ? kept_ : kept_ + line_;
}

std::string TReplyCollector::TakeStale() {
    std::string taken;
    taken.swap(stale_);
    return taken;
}

std::string TReplyCollector::NameOfLine(std::string_view line) {
    const size_t mark = line.find('>');
    if (mark == std::string_view::npos)
        return std::string();
    return Trim(line.substr(0, mark));
}

size_t TReplyCollector::ValueStart(std::string_view line, std::string_view keyword) {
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

bool TReplyCollector::IsRefusal(std::string_view reply) {
    return AnyLine(reply, [](std::string_view line, bool) { return IsWord(line, "ERROR"); });
}

bool TReplyCollector::HasWholeLine(std::string_view text, std::string_view word) {
    return AnyLine(
        text, [word](std::string_view line, bool ended) { return ended && IsWord(line, word); });
}

bool TReplyCollector::HasValueLine(std::string_view reply) {
    const size_t mark = reply.find('>');
    if (mark == std::string_view::npos)
        return false;
    for (size_t i = mark + 1; i < reply.size(); ++i)
        if (IsLineEnd(reply[i]))
            return true;
    return false;
}
