/*
 * Quotes a unit's answer for messages, capped at AnswerQuoteLength characters and counted by UTF-8
 * character rather than by byte, so a Cyrillic letter is never split.
 */
#include "app/controller/UnitAnswer.h"

#include "platform/rtl/Strings.h"

#include <algorithm>
#include <cstdio>

namespace {

// The length of the UTF-8 character that begins with `lead` (1 for a stray byte).
size_t CharLength(unsigned char lead) {
    // Lead bytes from 0xF0 start four-byte sequences, from 0xE0 three, from 0xC0 two.
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

std::string QuotedAnswer(std::string_view answer) {
    const std::string text = Trim(answer);
    if (text.empty())
        return "пустой ответ";
    std::string shown;
    size_t count = 0;
    size_t i = 0;
    // `count` counts shown characters: a run of line breaks counts one and "[01]" counts one.
    while (i < text.size() && count < AnswerQuoteLength) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\r' || byte == '\n') {
            while (i < text.size() && (text[i] == '\r' || text[i] == '\n'))
                ++i;
            shown += ' ';
        } else if (byte < 0x20 || byte == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "[%02X]", byte);
            shown += code;
            ++i;
        } else {
            // The min keeps a multi-byte character cut short at the end of the text from reading
            // past it.
            const size_t length = std::min(CharLength(byte), text.size() - i);
            shown.append(text, i, length);
            i += length;
        }
        ++count;
    }
    // The "…" appears only when input bytes were left unshown.
    return "«" + shown + (i < text.size() ? "…" : "") + "»";
}
