#include "platform/graphics/Themes.h"

#include <atomic>
#include <mutex>

namespace {

std::atomic<bool> themesOn{false};

struct ThemeColorEntry {
    TThemeClass themeClass;
    int part;
    int property;
    TColor color;
};

// Colours of a light blue desktop theme, enough for the elements the controls ask about.
ThemeColorEntry themeColors[] = {
    {tcEdit, 0, TMT_BORDERCOLOR, RGB(127, 157, 185)},
    // An edit's text area, disabled: the edit's frame round a pale grey face.
    {tcEdit, EP_EDITTEXT, TMT_BORDERCOLOR, RGB(127, 157, 185)},
    {tcEdit, EP_EDITTEXT, TMT_FILLCOLOR, RGB(235, 235, 228)},
    {tcExplorerBar, 17, TMT_TEXTCOLOR, RGB(33, 93, 198)},
    {tcExplorerBar, 25, TMT_TEXTCOLOR, RGB(255, 255, 255)},
    {tcExplorerBar, 17, TMT_FILLCOLOR, RGB(214, 223, 247)},
    {tcExplorerBar, 1, TMT_GRADIENTCOLOR1, RGB(123, 162, 231)},
    {tcExplorerBar, 32, TMT_FILLCOLOR, RGB(198, 211, 247)},
    {tcButton, 4, TMT_TEXTCOLOR, RGB(0, 70, 213)},
    // A rebar's background: a light band that darkens towards the bottom.
    {tcRebar, RP_BACKGROUND, TMT_GRADIENTCOLOR1, RGB(251, 250, 246)},
    {tcRebar, RP_BACKGROUND, TMT_GRADIENTCOLOR2, RGB(226, 222, 205)},
    // A band's chevron: a dark double arrow; held down, a sunken face framed in grey.
    {tcRebar, RP_CHEVRON, TMT_TEXTCOLOR, RGB(0, 0, 0)},
    {tcRebar, RP_CHEVRON, TMT_BORDERCOLOR, RGB(172, 168, 153)},
    // A combo box's drop-down button: a pale blue face and a slate arrow.
    {tcComboBox, CP_DROPDOWNBUTTON, TMT_BORDERCOLOR, RGB(180, 200, 246)},
    {tcComboBox, CP_DROPDOWNBUTTON, TMT_GRADIENTCOLOR1, RGB(225, 234, 254)},
    {tcComboBox, CP_DROPDOWNBUTTON, TMT_GRADIENTCOLOR2, RGB(174, 200, 247)},
    {tcComboBox, CP_DROPDOWNBUTTON, TMT_TEXTCOLOR, RGB(77, 97, 133)},
    // A tool-bar button: a warm grey frame round a face from white down to a light sand, a sand
    // fill while checked; a split button's drop-down arrow in a dark umber.
    {tcToolbar, TP_BUTTON, TMT_BORDERCOLOR, RGB(166, 158, 133)},
    {tcToolbar, TP_BUTTON, TMT_GRADIENTCOLOR1, RGB(255, 255, 255)},
    {tcToolbar, TP_BUTTON, TMT_GRADIENTCOLOR2, RGB(231, 226, 208)},
    {tcToolbar, TP_BUTTON, TMT_FILLCOLOR, RGB(243, 240, 229)},
    {tcToolbar, TP_SPLITBUTTONDROPDOWN, TMT_TEXTCOLOR, RGB(76, 68, 48)},
    // A separator: an etched line, dark beside light.
    {tcToolbar, TP_SEPARATOR, TMT_BORDERCOLOR, RGB(197, 194, 178)},
    {tcToolbar, TP_SEPARATOR, TMT_FILLCOLOR, RGB(255, 255, 255)},
};
std::mutex themeColorsLock;

ThemeColorEntry* FindThemeColor(TThemeClass themeClass, int part, int property) {
    for (ThemeColorEntry& e : themeColors)
        if (e.themeClass == themeClass && e.part == part && e.property == property)
            return &e;
    return nullptr;
}

} // namespace

bool ThemeServicesEnabled() {
    return themesOn.load();
}

bool SetThemeServicesEnabled(bool enabled) {
    return themesOn.exchange(enabled);
}

bool GetThemeColor(TThemeClass themeClass, int part, int /*state*/, int property, TColor& color) {
    if (!themesOn.load())
        return false;
    const std::lock_guard<std::mutex> hold(themeColorsLock);
    const ThemeColorEntry* e = FindThemeColor(themeClass, part, property);
    if (e == nullptr)
        return false;
    color = e->color;
    return true;
}

TColor SetThemeColor(TThemeClass themeClass, int part, int property, TColor color) {
    const std::lock_guard<std::mutex> hold(themeColorsLock);
    ThemeColorEntry* e = FindThemeColor(themeClass, part, property);
    if (e == nullptr)
        return clNone;
    const TColor previous = e->color;
    e->color = color;
    return previous;
}
