#include "app/queue/LogMemoWriter.h"

#include "app/queue/OutArray.h"

namespace {

// Every line break (CR LF, a lone CR, a lone LF) as CR LF; none at the end.
std::string LogText(const std::string& line) {
    std::string text;
    text.reserve(line.size() + 8);
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c != '\r' && c != '\n') {
            text += c;
            continue;
        }
        if (c == '\r' && i + 1 < line.size() && line[i + 1] == '\n')
            ++i;
        text += "\r\n";
    }
    while (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
        text.resize(text.size() - 2);
    return text;
}

} // namespace

void TLogMemoWriter::WriteLine(const std::string& line) {
    queue_.PutMemoLine(memo_, LogText(line), true, 1);
}
