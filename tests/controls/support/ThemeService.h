#pragma once
// The theme service for one test: switched on, or one colour of its table replaced as another
// desktop theme would have it, and put back afterwards.

#include "platform/graphics/Themes.h"

namespace controlstest {

struct ThemesOn {
    bool before = SetThemeServicesEnabled(true);
    ~ThemesOn() { SetThemeServicesEnabled(before); }
    ThemesOn() = default;
    ThemesOn(const ThemesOn&) = delete;
    ThemesOn& operator=(const ThemesOn&) = delete;
};

class ThemeColorReplaced {
public:
    ThemeColorReplaced(TThemeClass themeClass, int part, int property, TColor color)
        : themeClass_(themeClass), part_(part), property_(property),
          before_(SetThemeColor(themeClass, part, property, color)) {}
    ~ThemeColorReplaced() { SetThemeColor(themeClass_, part_, property_, before_); }
    ThemeColorReplaced(const ThemeColorReplaced&) = delete;
    ThemeColorReplaced& operator=(const ThemeColorReplaced&) = delete;

private:
    TThemeClass themeClass_;
    int part_;
    int property_;
    TColor before_;
};

} // namespace controlstest
