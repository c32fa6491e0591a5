#include "app/queue/LogMemoWriter.h"

#include "app/queue/OutArray.h"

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
        text += "… (строка сокращена, в ней " + std::to_string(characters) + " символов)";
}

// Every line break (CR LF, a lone CR, a lone LF) as CR LF; none at the end; each line at most
// LogLineLimit characters.
std::string LogText(const std::string& line) {
    std::string text;
    text.reserve(std::min(line.size(), LogLineLimit * 4) + 8);
    size_t characters = 0; // of the line being copied
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c != '\r' && c != '\n') {
            if (StartsCharacter(c))
                ++characters;
            if (characters <= LogLineLimit)
                text += c;
            continue;
        }
        if (c == '\r' && i + 1 < line.size() && line[i + 1] == '\n')
            ++i;
        EndCutLine(text, characters);
        characters = 0;
        text += "\r\n";
    }
    EndCutLine(text, characters);
    while (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
        text.resize(text.size() - 2);
    return text;
}

} // namespace

void TLogMemoWriter::WriteLine(const std::string& line) {
    queue_.PutMemoLine(memo_, LogText(line), true, 1);
}
