#include "app/queue/LogMemoWriter.h"

#include "app/queue/OutArray.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <string>

namespace {

// A line shown longer than this takes the memo seconds to lay out (minutes for a few
// megabytes): what follows is left out, and the line says so.
constexpr size_t LogLineLimit = 4000;

bool StartsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// Closes a line that was cut at the limit: how long it was.
void EndCutLine(std::string& text, size_t characters) {
    if (characters > LogLineLimit)
        text += "… (строка сокращена, в ней " +
                CountWords(static_cast<int64_t>(characters), "символ", "символа", "символов") + ")";
}

// The line as it came, its line breaks (CR LF, a lone CR, a lone LF) and those at its end
// included; each line between them at most LogLineLimit characters.
std::string LogText(const std::string& line) {
    std::string text;
    text.reserve(std::min(line.size(), LogLineLimit * 4) + 8);
    size_t characters = 0; // of the line being copied
    for (const char c : line) {
        if (c != '\r' && c != '\n') {
            if (StartsCharacter(c))
                ++characters;
            if (characters <= LogLineLimit)
                text += c;
            continue;
        }
        EndCutLine(text, characters);
        characters = 0;
        text += c;
    }
    EndCutLine(text, characters);
    return text;
}

} // namespace

void TLogMemoWriter::WriteLine(const std::string& line) {
    queue_.PutMemoLine(memo_, LogText(line), true, 1);
}
