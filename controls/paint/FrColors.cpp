/*
 * Converts colours between RGB and a hue, saturation and lightness triple on a 0..240 scale, and
 * builds lighter, darker, blended and opposite-hue colours on top of that conversion. Every shade
 * helper converts to this scale, moves the lightness byte and converts back, so all of them rest
 * on ColorToHueSatLum and HueSatLumToColor. Each gradient colour set either takes a row of the
 * built-in scheme table, chosen by XPColorScheme, or derives shades from system colours. The two
 * globals are set during this file's static initialisation: FullColorSupported first, then the
 * scheme through kSchemeRead.
 */
#include "controls/paint/FrColors.h"

#include "platform/graphics/Gdi.h"
#include "platform/graphics/Themes.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <cmath>

bool FullColorSupported = HasFullColorDisplay();
std::uint8_t XPColorScheme = 0;

namespace {
// The scheme is learnt at start-up (and again when a framed panel hears of a new theme).
[[maybe_unused]] const bool kSchemeRead = [] {
    // Runs once during static initialisation; the discarded bool only gives the lambda a variable
    // to initialise.
    XPColorScheme = ReadXPColorScheme();
    return true;
}();
} // namespace

namespace {

// Column indices into kSchemeColors; seCount sizes each row.
enum SchemeEntry {
    seSelectionFrame,
    seSelectionStart,
    seSelectionStop,
    sePanelStart,
    sePanelStop,
    sePanelFrame,
    seGroupBarStart,
    seGroupBarStop,
    seCount
};

// One row per desktop scheme, picked through Scheme(); the entries in each row follow
// SchemeEntry's order.
constexpr TColor kSchemeColors[3][seCount] = {
    {RGB(0, 0, 128), RGB(255, 238, 194), RGB(255, 217, 160), RGB(227, 239, 255), RGB(153, 187, 234),
     RGB(87, 127, 191), RGB(123, 162, 231), RGB(99, 117, 214)},
    {RGB(63, 93, 56), RGB(255, 238, 194), RGB(255, 217, 160), RGB(255, 255, 237),
     RGB(184, 199, 146), RGB(127, 161, 119), RGB(204, 217, 173), RGB(165, 189, 132)},
    {RGB(75, 75, 111), RGB(255, 238, 194), RGB(255, 217, 160), RGB(249, 249, 255),
     RGB(189, 188, 208), RGB(159, 159, 177), RGB(196, 200, 212), RGB(177, 179, 200)},
};

// The scheme table is used only for gcsMSOffice and only while theme services are on. gcsSystem,
// gcsCustom, or office with theming off, all take each caller's system-colour branch.
bool OfficeColors(TFrGradientColorStyle style) {
    return style == gcsMSOffice && ThemeServicesEnabled();
}

// A scheme number of 3 or more reads the first row instead of running past the table; tests may
// set XPColorScheme to such a value.
TColor Scheme(SchemeEntry entry) {
    return kSchemeColors[XPColorScheme < 3 ? XPColorScheme : 0][entry];
}

// Clamps before rounding so that an out-of-range double cannot wrap on the byte cast.
std::uint8_t RoundByte(double v) {
    return static_cast<std::uint8_t>(std::nearbyint(std::clamp(v, 0.0, 255.0)));
}

} // namespace

// Example: r = (0, 0, 10, 10) with width 3 gives left = (10 - 3) / 2 = 3, so columns 3..5. Integer
// division truncates toward zero, so a negative sum rounds up rather than down.
TRect RectCentredIn(const TRect& r, int width, int height) {
    const int left = (r.Left + r.Right - width) / 2;
    const int top = (r.Top + r.Bottom - height) / 2;
    return Rect(left, top, left + width, top + height);
}

// RGB to HSL with each component scaled to 0..240. Red (255, 0, 0): mx 1, mn 0, l 0.5, d 1, s = 1
// / (2 - 1) = 1, h 0, which gives 0, 240, 120. Blue takes the last branch: h = 4 / 6, hue 160. A
// grey has mx == mn and keeps hue and saturation at 0.
void ColorToHueSatLum(TColor color, std::uint8_t& hue, std::uint8_t& saturation,
                      std::uint8_t& lightness) {
    // System colours are resolved to their current RGB first.
    const TColor rgb = ColorToRGB(color);
    const double r = GetRValue(rgb) / 255.0, g = GetGValue(rgb) / 255.0, b = GetBValue(rgb) / 255.0;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const double l = (mx + mn) / 2;
    double h = 0, s = 0;
    if (mx != mn) {
        const double d = mx - mn;
        s = l < 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
        if (r == mx)
            h = (g - b) / d;
        else if (g == mx)
            h = (b - r) / d + 2;
        else
            h = (r - g) / d + 4;
        h /= 6;
        if (h < 0)
            h += 1;
    }
    hue = RoundByte(h * 240);
    saturation = RoundByte(s * 240);
    lightness = RoundByte(l * 240);
}

std::uint8_t HueOfColor(TColor color) {
    std::uint8_t h, s, l;
    ColorToHueSatLum(color, h, s, l);
    return h;
}

// Inputs are divided by 240, so a lightness or saturation above 240 pushes l or s above 1.
// Channels are capped at 1 before scaling to bytes, which is how lightened colours stop at white.
TColor HueSatLumToColor(std::uint8_t hue, std::uint8_t saturation, std::uint8_t lightness) {
    const double l = lightness / 240.0, s = saturation / 240.0;
    const double v = l >= 0.5 ? l + s - l * s : l * (1 + s);
    // v of 0 means lightness 0, which is black; this check also keeps the division by v below from
    // dividing by zero.
    if (v <= 0)
        return clBlack;
    // Hue 240 is the full circle: red, exactly as hue 0 (divided by 239 it would carry a trace
    // of green). Bytes above it go on round the circle from red.
    const double h6 = hue == 240 ? 6.0 : hue / 239.0 * 6;
    // Example: hue 80 gives h6 = 80 / 239 * 6 ≈ 2.008, so sextant 2: red is m, green is v, and
    // blue rises from m by the fraction.
    const int sextant = static_cast<int>(h6);
    const double m = 2 * l - v;
    // This equals (v - m) times the fraction of the way through the sextant; across the sextant
    // mid1 rises and mid2 falls.
    const double vsf = v * ((v - m) / v) * (h6 - sextant);
    const double mid1 = m + vsf, mid2 = v - vsf;
    double r, g, b;
    switch (sextant) {
    case 0:
    case 6: // hue bytes from 239 up: round the circle from red
        r = v, g = mid1, b = m;
        break;
    case 1:
        r = mid2, g = v, b = m;
        break;
    case 2:
        r = m, g = v, b = mid1;
        break;
    case 3:
        r = m, g = mid2, b = v;
        break;
    case 4:
        r = mid1, g = m, b = v;
        break;
    default:
        r = v, g = m, b = mid2;
        break;
    }
    auto channel = [](double c) { return RoundByte(std::min(c, 1.0) * 255); };
    return RGB(channel(r), channel(g), channel(b));
}

namespace {
// The colour with its lightness moved by `delta`, kept within 0..255 (above 240 is white).
TColor ShiftLightness(TColor color, int delta) {
    std::uint8_t h, s, l;
    ColorToHueSatLum(color, h, s, l);
    // The conversion gives l of at most 240, so lightening can reach up to 255 here. The clamp
    // keeps the byte cast from wrapping at either end.
    return HueSatLumToColor(h, s, static_cast<std::uint8_t>(std::clamp(l + delta, 0, 255)));
}
} // namespace

TColor DarkenColor(TColor color, std::uint8_t amount) {
    return ShiftLightness(color, -amount);
}

TColor LightenColor(TColor color, std::uint8_t amount) {
    return ShiftLightness(color, amount);
}

// Amounts beyond 255 either way are capped so they fit the byte the helpers take.
TColor AdjustColorLightness(TColor color, int amount) {
    if (amount < 0)
        return DarkenColor(color, static_cast<std::uint8_t>(std::min(-amount, 255)));
    if (amount > 0)
        return LightenColor(color, static_cast<std::uint8_t>(std::min(amount, 255)));
    return color;
}

// Example: weight 77 gives w ≈ 0.302, so each channel is about 30% of a and 70% of b.
TColor BlendColors(TColor a, TColor b, std::uint8_t weight) {
    const TColor ca = ColorToRGB(a), cb = ColorToRGB(b);
    const float w = weight / 255.0f;
    auto mix = [w](std::uint8_t x, std::uint8_t y) {
        return RoundByte(static_cast<double>(x * w + y * (1.0f - w)));
    };
    return RGB(mix(GetRValue(ca), GetRValue(cb)), mix(GetGValue(ca), GetGValue(cb)),
               mix(GetBValue(ca), GetBValue(cb)));
}

bool ColorsAreSimilar(TColor a, TColor b) {
    std::uint8_t h1, s1, l1, h2, s2, l2;
    ColorToHueSatLum(a, h1, s1, l1);
    ColorToHueSatLum(b, h2, s2, l2);
    // Saturation is ignored. The hue difference is taken straight rather than round the circle, so
    // hues 5 and 235 count as far apart.
    return std::abs(h1 - h2) < 20 && std::abs(l1 - l2) < 60;
}

// Returns the hue opposite on the 240 circle at full saturation: hue 160 gives 40, and hue 40
// gives 160.
TColor ContrastingHueColor(TColor color, std::uint8_t lightness) {
    const int h = HueOfColor(color);
    return HueSatLumToColor(static_cast<std::uint8_t>(h < 120 ? h + 120 : h - 120), 240, lightness);
}

// kind indexes the element table below. The colour starts white and the theme lookup, with state
// 1, writes into it.
TColor ThemedElementColor(int kind) {
    if (!ThemeServicesEnabled())
        return clBtnFace;
    struct Element {
        TThemeClass themeClass;
        int part;
        int property;
    };
    static constexpr Element elements[] = {
        {tcEdit, 0, TMT_BORDERCOLOR},           {tcExplorerBar, 17, TMT_TEXTCOLOR},
        {tcExplorerBar, 25, TMT_TEXTCOLOR},     {tcExplorerBar, 17, TMT_FILLCOLOR},
        {tcExplorerBar, 1, TMT_GRADIENTCOLOR1}, {tcExplorerBar, 32, TMT_FILLCOLOR},
        {tcButton, 4, TMT_TEXTCOLOR},
    };
    if (kind < 0 || kind >= static_cast<int>(std::size(elements)))
        return clWhite;
    TColor color = clWhite;
    const Element& e = elements[kind];
    GetThemeColor(e.themeClass, e.part, 1, e.property, color);
    return color;
}

// Reads the theme manager's colour name, upper-cased so the comparison ignores case. Any other
// name gives 0, and so does a read that throws.
std::uint8_t ReadXPColorScheme() {
    std::string name;
    try {
        TRegistryIniFile reg("\\Software\\Microsoft\\Windows\\CurrentVersion", KEY_READ);
        name = UpperCase(reg.ReadString("ThemeManager", "ColorName", ""));
    } catch (const std::exception&) {
        return 0; // a stand-in registry that cannot be read means blue
    }
    if (name == "HOMESTEAD")
        return 1;
    if (name == "METALLIC")
        return 2;
    return 0;
}

bool HasFullColorDisplay() {
    // The platform's device capabilities describe the screen when asked without a context of
    // their own (none is taken, so none is released); a display without a palette reports -1.
    return GetDeviceCaps(nullptr, NUMCOLORS) == -1;
}

// On the system branch the stop is about 30% highlight over the window colour, and the start is
// that stop lightened by 20. On a palette display start is made equal to stop, so the gradient
// paints as one flat colour.
void SelectionGradientColors(TFrGradientColorStyle style, TColor& frame, TColor& start,
                             TColor& stop) {
    if (OfficeColors(style)) {
        frame = Scheme(seSelectionFrame);
        start = Scheme(seSelectionStart);
        stop = Scheme(seSelectionStop);
    } else {
        frame = clHighlight;
        stop = BlendColors(clHighlight, clWindow, 77);
        start = LightenColor(stop, 20);
    }
    if (!FullColorSupported)
        start = stop;
}

void PanelGradientColors(TFrGradientColorStyle style, TColor& start, TColor& stop) {
    if (OfficeColors(style)) {
        start = Scheme(sePanelStart);
        stop = Scheme(sePanelStop);
    } else {
        start = clWindow;
        stop = DarkenColor(clBtnFace, 10);
    }
}

TColor PanelGradientFrameColor(TFrGradientColorStyle style) {
    return OfficeColors(style) ? Scheme(sePanelFrame) : LightenColor(clBtnShadow, 30);
}

// Outputs arrive in the order stop, start, line; the office line reuses the panel stop colour.
void StatusBarGradientColors(TFrGradientColorStyle style, TColor& stop, TColor& start,
                             TColor& line) {
    if (OfficeColors(style)) {
        stop = Scheme(sePanelStop);
        start = Scheme(sePanelStart);
        line = Scheme(sePanelStop);
    } else {
        stop = DarkenColor(clBtnFace, 20);
        start = clWindow;
        line = DarkenColor(clBtnFace, 40);
    }
}

// Weights 40 and 80 put about 16% and 31% black over the button face, so the stop is darker than
// the start.
void GroupBarGradientColors(TFrGradientColorStyle style, TColor& start, TColor& stop) {
    if (OfficeColors(style)) {
        start = Scheme(seGroupBarStart);
        stop = Scheme(seGroupBarStop);
    } else {
        start = BlendColors(clBlack, clBtnFace, 40);
        stop = BlendColors(clBlack, clBtnFace, 80);
    }
}
