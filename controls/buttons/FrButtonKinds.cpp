/*
 * Maps each standard button kind to its modal result, Default and Cancel flags and glyph resource,
 * and turns a glyph picture written as text into a two-cell bitmap strip. ParsePicture checks the
 * text and yields a colour legend and rows of characters, and ReadGlyphPicture paints the strip
 * from them. ButtonKindGlyph loads each kind's strip on first request and keeps it in a cache
 * guarded by a mutex.
 */
#include "controls/buttons/FrButtonKinds.h"

#include "platform/classes/Resources.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Exception.h"

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <vector>

namespace {

// Indexed by TBitBtnKind, and the static_assert below ties its length to bkAll + 1. The first
// entry, which has no resource, is also what ButtonKind returns for a kind outside the table.
constexpr TFrButtonKind kKinds[] = {
    {mrNone, false, false, nullptr},           {mrOk, true, false, "FRGLYPH_OK"},
    {mrCancel, false, true, "FRGLYPH_CANCEL"}, {mrNone, false, false, "FRGLYPH_HELP"},
    {mrYes, true, false, "FRGLYPH_YES"},       {mrNo, false, true, "FRGLYPH_NO"},
    {mrNone, false, false, "FRGLYPH_CLOSE"},   {mrAbort, false, false, "FRGLYPH_ABORT"},
    {mrRetry, false, false, "FRGLYPH_RETRY"},  {mrIgnore, false, false, "FRGLYPH_IGNORE"},
    {mrAll, false, false, "FRGLYPH_ALL"},
};
static_assert(std::size(kKinds) == bkAll + 1);

struct GlyphPicture {
    std::map<char, TColor> legend;
    std::vector<std::string> rows;
};

[[noreturn]] void Refuse(const std::string& why, int line) {
    throw EReadError("Glyph picture, line " + std::to_string(line) + ": " + why, -1, line);
}

// Example: "FF8000" passes the digit check, stoul gives 0xFF8000, and the shifts and byte casts
// yield red 0xFF, green 0x80 and blue 0x00.
TColor ParseColor(const std::string& hex, int line) {
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        Refuse("a colour is six hexadecimal digits RRGGBB", line);
    const unsigned long v = std::stoul(hex, nullptr, 16);
    return RGB(static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
               static_cast<std::uint8_t>(v));
}

GlyphPicture ParsePicture(const std::string& text) {
    GlyphPicture picture;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank and '#' lines are skipped, so errors give the line's place in the
        // whole text.
        ++number;
        // Drops the carriage return of CRLF text so it is not read as a pixel character.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        // Any line longer than two characters whose second character is a space is a legend entry
        // "c RRGGBB". A later entry for the same character replaces the earlier one.
        if (line.size() > 2 && line[1] == ' ') {
            if (!picture.rows.empty())
                Refuse("colours come before the rows", number);
            picture.legend[line[0]] = ParseColor(line.substr(2), number);
            continue;
        }
        if (!picture.rows.empty() && line.size() != picture.rows[0].size())
            Refuse("every row has the same length", number);
        for (char c : line)
            if (picture.legend.count(c) == 0)
                Refuse(std::string("no colour for '") + c + "'", number);
        picture.rows.push_back(line);
    }
    // Empty or comment-only text ends here and reports the last line read, which is 0 for empty
    // text.
    if (picture.rows.empty())
        Refuse("no rows", number);
    return picture;
}

} // namespace

const TFrButtonKind& ButtonKind(TBitBtnKind kind) {
    const auto i = static_cast<std::size_t>(kind);
    return kKinds[i < std::size(kKinds) ? i : 0];
}

// The picture in the left cell; the right cell shows it disabled: every pixel that is not the
// transparent one (the bottom-left pixel's colour) embossed in the button shadow colour over a
// highlight one pixel down and right.
void ReadGlyphPicture(const std::string& text, TBitmap& strip) {
    const GlyphPicture picture = ParsePicture(text);
    const int h = static_cast<int>(picture.rows.size());
    const int w = static_cast<int>(picture.rows[0].size());
    // Any pixel whose legend colour equals this one is left as background, whatever its character.
    const TColor key = picture.legend.at(picture.rows[h - 1][0]);
    strip.SetPixelFormat(pf24bit);
    strip.SetSize(2 * w, h);
    TCanvas* c = strip.Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(key);
    c->FillRect(Rect(0, 0, 2 * w, h));
    const TColor highlight = ColorToRGB(clBtnHighlight), shadow = ColorToRGB(clBtnShadow);
    // Highlights go down in the first pass and shadows in the second, so where a shadow meets a
    // shifted highlight, the shadow wins. Example with w = 3: a visible pixel at (0,0) sets (0,0)
    // in the left cell, a highlight at (4,1) and, in pass two, a shadow at (3,0).
    for (int pass = 0; pass < 2; ++pass)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const TColor color = picture.legend.at(picture.rows[y][x]);
                if (color == key)
                    continue;
                if (pass == 0) {
                    c->SetPixel(x, y, color);
                    // The highlight is skipped for the last column and row so it stays inside the
                    // right cell.
                    if (x + 1 < w && y + 1 < h)
                        c->SetPixel(w + x + 1, y + 1, highlight);
                } else {
                    c->SetPixel(w + x, y, shadow);
                }
            }
}

void LoadGlyphResource(const std::string& name, TBitmap& strip) {
    ReadGlyphPicture(LoadResourceBytes(name, RT_RCDATA), strip);
}

const TBitmap* ButtonKindGlyph(TBitBtnKind kind) {
    static std::mutex lock;
    static std::array<std::unique_ptr<TBitmap>, std::size(kKinds)> cache;
    const TFrButtonKind& k = ButtonKind(kind);
    // ButtonKind clamps the index, so a kind outside the table gets the resource-less first entry
    // and returns here before the cache is indexed.
    if (k.GlyphResource == nullptr)
        return nullptr;
    std::lock_guard<std::mutex> guard(lock);
    auto& slot = cache[static_cast<std::size_t>(kind)];
    // The strip goes into the slot only after loading succeeded. If LoadGlyphResource throws, the
    // slot stays empty and the next call tries again.
    if (!slot) {
        auto strip = std::make_unique<TBitmap>();
        LoadGlyphResource(k.GlyphResource, *strip);
        slot = std::move(strip);
    }
    return slot.get();
}
