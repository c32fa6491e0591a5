/*
 * Module-wide state lives in function-local statics: the palette vector, the field separator and
 * the translation hook each start on first use of their accessor. StartChartUtilities and
 * StopChartUtilities count nested starts in utilityStarts. Only the first start resets the palette
 * and loads the hand cursor, and only the matching last stop clears them. The remaining routines
 * keep no state: a quicksort driven by callbacks, field splitting, glyph drawing, class bitmap
 * loading and registry preferences.
 */
#include "chart/util/ChartUtils.h"

#include "chart/draw/DrawLibrary.h"
#include "platform/graphics/CursorResources.h"

#include "platform/classes/Component.h"
#include "platform/classes/Resources.h"
#include "platform/forms/Controls.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/Streams.h"

#include <algorithm>
#include <utility>

namespace {

const char* const kEditorKey = "SOFTWARE\\Korvel Software\\Plotwise Pro\\Editor";

// The default colours from the start (and again at every first start); emptied by the last stop.
std::vector<TColor>& Palette() {
    static std::vector<TColor> palette = DefaultPalette();
    return palette;
}

// The pivot is followed by index, so a swap may move it. The two parts are sorted left first, as
// by recursion, from a stack of pending ranges so that no input can exhaust the call stack.
void Sort(int first, int last, const std::function<int(int, int)>& compare,
          const std::function<void(int, int)>& swap) {
    // Each pending entry is an inclusive index range; popping the last one pushed keeps the left
    // part ahead of the right.
    std::vector<std::pair<int, int>> pending{{first, last}};
    while (!pending.empty()) {
        const auto [l, r] = pending.back();
        pending.pop_back();
        int i = l, j = r, m = l + (r - l) / 2;
        while (i < j) {
            // The i < r and j > l bounds stop the scans at the range's ends even when compare
            // never answers as expected.
            while (i < r && compare(i, m) < 0)
                ++i;
            while (j > l && compare(m, j) < 0)
                --j;
            if (i < j) {
                swap(i, j);
                if (i == m)
                    m = j;
                else if (j == m)
                    m = i;
            }
            // Stepping past a swapped pair, or past the meeting point, ensures progress.
            // Afterwards l..j and i..r are still to be sorted, and any entries between them equal
            // the pivot.
            if (i <= j) {
                ++i;
                --j;
            }
        }
        // The right part is pushed first so that the left part is popped and sorted next.
        if (i < r)
            pending.emplace_back(i, r);
        if (l < j)
            pending.emplace_back(l, j);
    }
}

} // namespace

void SortByCallbacks(int first, int last, const std::function<int(int, int)>& compare,
                     const std::function<void(int, int)>& swap) {
    if (first < last)
        Sort(first, last, compare, swap);
}

const std::vector<TColor>& DefaultPalette() {
    static const std::vector<TColor> colors = {0x0000FF, 0x008000, 0x00FFFF, 0xFF0000, 0xFFFFFF,
                                               0x808080, 0xFF00FF, 0x808000, 0x800000, 0x000080,
                                               0x00FF00, 0x008080, 0x800080, 0xC0C0C0, 0xFFFF00,
                                               0x000000, 0xC0DCC0, 0xF0CAA6, 0xF0FBFF, 0xA4A0A0};
    return colors;
}

TColor PaletteColorOf(int index) {
    const std::vector<TColor>& p = Palette();
    // An empty palette (after the last stop) has no entry to take.
    if (p.empty())
        return clNone;
    const int n = static_cast<int>(p.size());
    // The double modulo also maps negative indexes: with 20 colours, index -1 gives ((-1 % 20) +
    // 20) % 20 = 19, the last entry.
    return p[((index % n) + n) % n];
}

void SetModulePalette(const std::vector<TColor>& colors) {
    // The new colours are assigned into the one static vector, so a reference obtained from
    // ModulePalette keeps referring to it and sees the new colours.
    Palette() = colors.empty() ? DefaultPalette() : colors;
}

const std::vector<TColor>& ModulePalette() {
    return Palette();
}

std::string IntToText(int n) {
    return std::to_string(n);
}

std::string UniqueComponentName(const TComponent* owner, const std::string& prefix) {
    if (owner == nullptr)
        return prefix + "1";
    // Counts up from 1 and returns the first free name: with Series1 and Series3 present, prefix
    // "Series" gives Series2.
    for (int n = 1;; ++n) {
        const std::string name = prefix + std::to_string(n);
        if (owner->FindComponent(name) == nullptr)
            return name;
    }
}

std::string& FieldSeparator() {
    // FieldSeparator hands out a reference, so assigning to it changes the separator for both
    // single-argument overloads.
    static std::string separator = ";";
    return separator;
}

int FieldCount(const std::string& text) {
    return FieldCount(text, FieldSeparator());
}

int FieldCount(const std::string& text, const std::string& separator) {
    if (text.empty())
        return 0;
    int n = 1;
    // An empty separator leaves the text as one field. Matches do not overlap: searching ";;" in
    // "a;;;b" finds one separator, giving 2 fields.
    if (!separator.empty())
        for (std::size_t at = text.find(separator); at != std::string::npos;
             at = text.find(separator, at + separator.size()))
            ++n;
    return n;
}

std::string FieldAt(const std::string& text, int n) {
    return FieldAt(text, n, FieldSeparator());
}

std::string FieldAt(const std::string& text, int n, const std::string& separator) {
    if (text.empty() || n < 1)
        return {};
    std::size_t start = 0;
    // Walks past n - 1 separators; running out stops at the last field, so field 5 of "a;b" gives
    // "b".
    for (int i = 1; i < n && !separator.empty(); ++i) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string::npos)
            break;
        start = at + separator.size();
    }
    const std::size_t end = separator.empty() ? std::string::npos : text.find(separator, start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string ReplaceCharacter(std::string text, char search, char replace) {
    // std::remove moves the kept characters forward, and erase drops the leftover tail.
    if (replace == '\0') {
        text.erase(std::remove(text.begin(), text.end(), search), text.end());
        return text;
    }
    std::replace(text.begin(), text.end(), search, replace);
    return text;
}

void DrawCheckGlyph(int x, int y, TCanvas& canvas, bool checked, bool asCheckBox) {
    TPen* pen = canvas.Pen();
    TBrush* brush = canvas.Brush();
    pen->SetStyle(psSolid);
    pen->SetWidth(1);
    brush->SetStyle(bsSolid);
    brush->SetColor(clWindow);
    if (asCheckBox) {
        // A sunken square: shadow and a dark inner line top-left, highlight and a light inner
        // line bottom-right, white inside; the inner lines keep all four sides visible on a
        // white background.
        pen->SetColor(clBtnShadow);
        canvas.Rectangle(x, y, x + 13, y + 13);
        pen->SetColor(clBtnHighlight);
        canvas.Polyline({{x + 12, y}, {x + 12, y + 12}, {x - 1, y + 12}});
        pen->SetColor(cl3DDkShadow);
        canvas.Polyline({{x + 1, y + 11}, {x + 1, y + 1}, {x + 12, y + 1}});
        pen->SetColor(cl3DLight);
        canvas.Polyline({{x + 11, y + 1}, {x + 11, y + 11}, {x, y + 11}});
        if (checked) {
            pen->SetColor(clWindowText);
            // Three polylines one pixel apart vertically make a check mark three pixels thick.
            for (int i = 0; i < 3; ++i)
                canvas.Polyline({{x + 3, y + 5 + i}, {x + 5, y + 7 + i}, {x + 10, y + 2 + i}});
        }
        return;
    }
    pen->SetColor(clBtnShadow);
    // The radio button is a circle in the same 13-pixel box; when checked, a 5-pixel dot in the
    // text colour fills its middle.
    canvas.Ellipse(x, y, x + 13, y + 13);
    if (checked) {
        pen->SetColor(clWindowText);
        brush->SetColor(clWindowText);
        canvas.Ellipse(x + 4, y + 4, x + 9, y + 9);
    }
}

void SetControlsEnabled(bool enabled, const std::vector<TControl*>& controls) {
    for (auto it = controls.rbegin(); it != controls.rend(); ++it)
        if (*it != nullptr)
            (*it)->SetEnabled(enabled);
}

std::function<void(TControl*)>& TranslationHook() {
    static std::function<void(TControl*)> hook;
    return hook;
}

void TranslateControl(TControl* control) {
    // An empty std::function tests false, so without an installed hook the call does nothing.
    if (TranslationHook())
        TranslationHook()(control);
}

bool LoadClassBitmap(const TMetaClass* cls, TBitmap& bitmap) {
    if (cls == nullptr)
        return false;
    // Tries the class itself, then only its direct parent; a null parent is skipped.
    for (const TMetaClass* c : {cls, cls->ClassParent()}) {
        if (c == nullptr || !FindResource(c->ClassName(), RT_BITMAP))
            continue;
        // A resource that exists but fails to load falls through to the parent class, and then to
        // false.
        try {
            const std::string bytes = LoadResourceBytes(c->ClassName(), RT_BITMAP);
            bitmap.LoadFromBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
            return true;
        } catch (const Exception&) {
        }
    }
    return false;
}

bool ReadEditorBoolean(const std::string& name, bool def) {
    // Opened read-only, and OpenKey with false does not create the key; a missing key returns the
    // caller's default.
    TRegistryIniFile reg("", KEY_READ);
    if (!reg.OpenKey(kEditorKey, false))
        return def;
    return reg.ReadBool("", name, def);
}

int ReadEditorInteger(const std::string& name, int def) {
    TRegistryIniFile reg("", KEY_READ);
    if (!reg.OpenKey(kEditorKey, false))
        return def;
    return reg.ReadInteger("", name, def);
}

void WriteEditorBoolean(const std::string& name, bool value) {
    try {
        // Opened for writing here; OpenKey with true creates the key when it is absent.
        TRegistryIniFile reg("");
        if (reg.OpenKey(kEditorKey, true))
            reg.WriteBool("", name, value);
    } catch (const ERegistryException&) {
        // A registry the program may not write keeps the old preference.
    }
}

namespace {

// Starts not yet matched by a stop.
int utilityStarts = 0;

} // namespace

void StartChartUtilities() {
    StartChartLibrary();
    // The post-increment lets only the call that finds the count at 0 go on to set up.
    // StartChartLibrary runs on every start, so its own starts pair with the StopChartLibrary call
    // in every stop.
    if (utilityStarts++ > 0)
        return;
    // An empty list brings the default palette back, undoing the clear done by an earlier last
    // stop.
    SetModulePalette({});
    LoadCursorResource(crPlotHand, "PLOT_CURSOR_HAND");
}

void StopChartUtilities() {
    // Only the stop that brings the count to zero clears the palette and the cursor.
    if (utilityStarts > 0 && --utilityStarts == 0) {
        Palette().clear();
        RemoveCursor(crPlotHand);
    }
    StopChartLibrary();
}
