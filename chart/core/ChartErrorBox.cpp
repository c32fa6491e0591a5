#include "chart/core/ChartErrorBox.h"

#include "platform/forms/Forms.h"

#include <cstdio>
#include <utility>

namespace {

TChartErrorBoxHook& Hook() {
    static TChartErrorBoxHook hook;
    return hook;
}

} // namespace

TChartErrorBoxHook SetChartErrorBoxHook(TChartErrorBoxHook hook) {
    return std::exchange(Hook(), std::move(hook));
}

std::string ChartErrorText(const std::string& text) {
    constexpr int kLimit = 1024;
    int characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Each character starts with a byte that is not a continuation byte (10xxxxxx).
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && characters++ == kLimit)
            return text.substr(0, i);
    }
    return text;
}

void ShowChartError(const std::string& message) {
    const std::string text = ChartErrorText(message);
    if (Hook()) {
        Hook()(text);
        return;
    }
    if (Application) {
        Application->MessageBox(text, "", MB_OK | MB_ICONERROR);
        return;
    }
    // No windows to show it in: the text still reaches the operator's console.
    std::fprintf(stderr, "%s\n", text.c_str());
}
