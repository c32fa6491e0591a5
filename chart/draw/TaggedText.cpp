/*
 * Splits the text into tokens, each a tag or a run of text, and hands each one to a pass object.
 * The pass keeps a pen position, the current line's height, the measured size and two stacks:
 * saved fonts, kept as FONT tag strings, and opened style tags. Tags are matched in capitals, and
 * a token that matches no tag is drawn as text. A saved font is restored by parsing its string
 * with the same code that reads FONT tags. Pictures come through two installable hooks: one makes
 * an empty graphic for an extension and one fills a stream with the source's bytes.
 */
#include "chart/draw/TaggedText.h"

#include "chart/draw/PlotCanvas.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Streams.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

namespace {

std::string Upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Only spaces are stripped; tabs and line ends stay. A string of spaces alone gives an empty
// string.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Drops at most one quote at each end, each end on its own, so an unbalanced quote is removed too.
std::string Unquote(std::string s) {
    if (!s.empty() && s.front() == '"')
        s.erase(0, 1);
    if (!s.empty() && s.back() == '"')
        s.pop_back();
    return s;
}

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so what was put in is never matched again:
    // replacing "&amp;" by "&" in "&amp;amp;" gives "&amp;".
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// "NAME=x SIZE=3 COLOR=RED": name and value pairs split at each "="; a value runs to the last
// space before the next "=".
std::vector<std::pair<std::string, std::string>> Fields(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> fields;
    std::size_t nameStart = 0;
    for (std::size_t eq = text.find('='); eq != std::string::npos;) {
        const std::size_t next = text.find('=', eq + 1);
        std::size_t valueEnd = text.size();
        if (next != std::string::npos) {
            // Taking the last space lets a value hold spaces: in "NAME=COURIER NEW SIZE=3" the
            // first value ends at the space before SIZE and is "COURIER NEW". With no space
            // between the two signs, the value runs up to the next "=", and the next field then
            // gets an empty name.
            const std::size_t space = text.rfind(' ', next);
            valueEnd = space != std::string::npos && space > eq ? space : next;
        }
        fields.emplace_back(Trim(text.substr(nameStart, eq - nameStart)),
                            Trim(text.substr(eq + 1, valueEnd - eq - 1)));
        nameStart = valueEnd;
        eq = next;
    }
    return fields;
}

int ToInt(const std::string& s, const std::string& what) {
    // Allowing at most nine characters keeps std::stoi inside int range, so bad input throws this
    // module's Exception. A lone sign passes the digit check on an empty range, so it is refused
    // separately.
    if (s.empty() || s.size() > 9 ||
        !std::all_of(s.begin() + (s[0] == '-' || s[0] == '+' ? 1 : 0), s.end(),
                     [](char c) { return c >= '0' && c <= '9'; }) ||
        s == "-" || s == "+")
        throw Exception("Unknown field in FONT: " + what + "=" + s);
    return std::stoi(s);
}

TColor TagColor(const std::string& value) {
    static const std::pair<const char*, TColor> kNamed[] = {
        {"BLACK", 0x000000}, {"RED", 0x0000FF},   {"BLUE", 0xFF0000}, {"YELLOW", 0x00FFFF},
        {"WHITE", 0xFFFFFF}, {"GREEN", 0x008000}, {"LIME", 0x00FF00}};
    // Values reach here in capitals, because tags are upper-cased before parsing, so the names are
    // matched in capitals only.
    for (const auto& [name, color] : kNamed)
        if (value == name)
            return color;
    // A "#" value needs six hex digits after it, read in pairs as red, green and blue; any
    // characters after the sixth are ignored.
    if (!value.empty() && value[0] == '#') {
        const std::string hex = value.substr(1);
        if (hex.size() < 6 || !std::all_of(hex.begin(), hex.begin() + 6,
                                           [](char c) { return std::isxdigit(c) != 0; }))
            throw Exception("Unknown field in FONT: COLOR=" + value);
        auto byte = [&](int at) {
            return static_cast<std::uint8_t>(std::stoi(hex.substr(at, 2), nullptr, 16));
        };
        return RGB(byte(0), byte(2), byte(4));
    }
    // Anything else, such as the decimal number a saved font descriptor writes, is left to
    // StringToColor.
    return StringToColor(value);
}

// One pass over a text: the state of one call, its own stacks included.
class TTaggedPass {
public:
    TTaggedPass(TPlotCanvas& canvas, int x, int y, bool draw)
        : canvas_(canvas), x_(x), y_(y), startX_(x), draw_(draw) {}

    TSize Run(const std::string& text);

private:
    TFont& Font() { return *canvas_.Font(); }
    std::string NextToken(std::string& rest);
    void Handle(std::string token);
    bool HandleTag(const std::string& tag);
    void PushFont();
    void PopFont();
    void ApplyFontTag(const std::string& tag);
    void SetSize(int size) { Font().SetSize(std::max(1, size)); }
    void AddStyle(TFontStyle s, const std::string& tag);
    void RemoveStyle(TFontStyle s) { Font().SetStyle(Font().Style() - TFontStyles{s}); }
    std::string Descriptor();
    void Text(std::string text);
    void Image(const std::string& tag);
    void NotFoundBox(int w, int h);

    TPlotCanvas& canvas_;
    int x_, y_, startX_;
    bool draw_;
    // Height of the tallest text on the current line. 0 means the line has no text yet, so the
    // next text first moves y down by the character height.
    int lineHeight_ = 0;
    bool centre_ = false;
    // Grows as text is placed: cx is the furthest x reached and cy the largest line height.
    TSize size_{0, 0};
    // pushed_ tells whether the token being handled saved a font. previousPushed_ keeps that for
    // the next token, so "</>" knows what to undo.
    bool pushed_ = false;
    bool previousPushed_ = false;
    // Style tags opened by AddStyle, in capitals, e.g. "<B>"; a generic "</>" pops the last one.
    std::vector<std::string> tags_;
    // Saved fonts as FONT tag strings made by Descriptor, restored by PopFont.
    std::vector<std::string> fonts_;
};

TSize TTaggedPass::Run(const std::string& text) {
    // Starts at the font's character height, so the first text on the first line does not move y
    // down by a whole line.
    lineHeight_ = canvas_.CharHeight();
    std::string rest = text;
    while (!rest.empty()) {
        std::string token = NextToken(rest);
        Handle(std::move(token));
    }
    return size_;
}

std::string TTaggedPass::NextToken(std::string& rest) {
    std::string token;
    // A tag runs to the first ">", even one inside a quoted value. Text runs to the next "<", and
    // a ">" in text is kept. A text token is never empty, because rest does not start with "<".
    if (rest[0] == '<') {
        const std::size_t close = rest.find('>');
        if (close == std::string::npos)
            throw HtmlParserException("Missing > at " + rest.substr(1));
        token = rest.substr(0, close + 1);
        rest.erase(0, close + 1);
        return token;
    }
    const std::size_t open = rest.find('<');
    token = rest.substr(0, open);
    rest.erase(0, open == std::string::npos ? rest.size() : open);
    return token;
}

void TTaggedPass::Handle(std::string token) {
    pushed_ = false;
    // A line end at the start of a text token moves down by the current font's height and back to
    // the starting x, then the rest of the token is handled.
    if (StartsWith(token, "\r\n")) {
        y_ += canvas_.CharHeight();
        x_ = startX_;
        lineHeight_ = 0;
        token.erase(0, 2);
    }
    // A line end alone ends here: the token before it still counts as the previous one, so a
    // "</>" after it closes what that token opened.
    if (token.empty())
        return;
    // Tags are matched in capitals, but text is drawn as written. A tag that matches nothing, like
    // "<XYZ>", returns false and is drawn literally.
    if (!HandleTag(Upper(token)))
        Text(token);
    previousPushed_ = pushed_;
}

// Carries out a tag; false for a token that is drawn as text.
bool TTaggedPass::HandleTag(const std::string& tag) {
    static const std::pair<const char*, int> kHeadings[] = {
        {"<H1>", 48}, {"<H2>", 36}, {"<H3>", 24}, {"<H4>", 18}, {"<H5>", 12}, {"<H6>", 8}};
    static const std::pair<const char*, TFontStyle> kStyles[] = {
        {"B", fsBold},   {"BOLD", fsBold},   {"STRONG", fsBold},
        {"I", fsItalic}, {"U", fsUnderline}, {"STRIKE", fsStrikeOut}};
    // A break only returns x and clears the line height; the next text then moves y down.
    if (tag == "<BR>" || tag == "<P>") {
        x_ = startX_;
        lineHeight_ = 0;
    } else if (tag == "<BIG>" || tag == "<SMALL>") {
        PushFont();
        SetSize(Font().Size() + (tag == "<BIG>" ? 2 : -2));
    } else if (tag == "<SUB>") {
        PushFont();
        SetSize(Font().Size() / 2);
        // The offset is taken after the size change, so it uses the halved font's height, while
        // the close tag uses the restored font's height.
        y_ += canvas_.CharHeight();
    } else if (tag == "</SUB>") {
        PopFont();
        y_ -= canvas_.CharHeight();
    } else if (tag == "<SUPER>") {
        PushFont();
        SetSize(Font().Size() / 2);
        y_ -= canvas_.CharHeight() / 2;
    } else if (tag == "</SUPER>") {
        PopFont();
        y_ += canvas_.CharHeight() / 2;
    } else if (tag == "<PRE>") {
        PushFont();
        ApplyFontTag("<FONT NAME=\"COURIER NEW\">");
    } else if (tag == "</PRE>" || StartsWith(tag, "</FONT")) {
        PopFont();
    } else if (tag == "<CENTER>" || tag == "</CENTER>") {
        centre_ = tag == "<CENTER>";
    } else if (StartsWith(tag, "<FONT ")) {
        PushFont();
        ApplyFontTag(tag);
    } else if (tag == "</>") {
        // After a token that saved a font, such as "<BIG>" or "<H2>", a "</>" restores that font.
        // Otherwise it closes the last style tag, e.g. "<B>" becomes "</B>".
        if (previousPushed_) {
            PopFont();
        } else if (!tags_.empty()) {
            const std::string last = tags_.back();
            tags_.pop_back();
            return HandleTag("</" + last.substr(1));
        }
    } else if (tag == "<HR>") {
        x_ = startX_;
        canvas_.Pen()->SetStyle(psSolid);
        canvas_.Pen()->SetWidth(1);
        canvas_.Pen()->SetColor(0x808080);
        // The rule is 100 pixels long. When only measuring, nothing is drawn, but the pen is still
        // set and y still moves.
        if (draw_)
            canvas_.HorizontalLine(x_, x_ + 100, y_);
        y_ += canvas_.CharHeight();
    } else if (StartsWith(tag, "<IMG ")) {
        Image(tag);
    } else {
        // Headings save the font and set a fixed size, whatever the current one is.
        for (const auto& [name, heading] : kHeadings)
            if (tag == name) {
                PushFont();
                SetSize(heading);
                return true;
            }
        for (const auto& [name, style] : kStyles) {
            if (tag == std::string("<") + name + ">") {
                AddStyle(style, tag);
                return true;
            }
            // Closing a style clears it from the font but leaves its entry on tags_.
            if (tag == std::string("</") + name + ">") {
                RemoveStyle(style);
                return true;
            }
        }
        return false;
    }
    return true;
}

void TTaggedPass::AddStyle(TFontStyle s, const std::string& tag) {
    Font().SetStyle(Font().Style() + TFontStyles{s});
    tags_.push_back(tag);
}

std::string TTaggedPass::Descriptor() {
    static const std::pair<TFontStyle, const char*> kWords[] = {{fsBold, "BOLD"},
                                                                {fsItalic, "ITALIC"},
                                                                {fsUnderline, "UNDERLINE"},
                                                                {fsStrikeOut, "STRIKE"}};
    std::string weight;
    for (const auto& [style, word] : kWords)
        if (Font().Style().Contains(style))
            weight += (weight.empty() ? "" : ", ") + std::string(word);
    if (weight.empty())
        weight = "NORMAL";
    // Gives a FONT tag with lower-case field names, which PopFont upper-cases for ApplyFontTag,
    // e.g. "<FONT size=10 name=Arial color=0 weight=BOLD, ITALIC>". The restored name therefore
    // comes back in capitals.
    return "<FONT size=" + std::to_string(Font().Size()) + " name=" + Font().Name() +
           " color=" + std::to_string(Font().Color()) + " weight=" + weight + ">";
}

void TTaggedPass::PushFont() {
    fonts_.push_back(Descriptor());
    pushed_ = true;
}

void TTaggedPass::PopFont() {
    std::string descriptor;
    // Extra closing tags, with nothing saved, are ignored.
    if (!fonts_.empty()) {
        descriptor = fonts_.back();
        fonts_.pop_back();
    }
    if (!descriptor.empty())
        ApplyFontTag(Upper(descriptor));
}

void TTaggedPass::ApplyFontTag(const std::string& tag) {
    // The fields sit between "<FONT " (six characters) and the final ">", which is dropped. A tag
    // shorter than that has no fields.
    if (tag.size() < 7)
        return;
    for (const auto& [name, value] : Fields(tag.substr(6, tag.size() - 7))) {
        if (name == "NAME" || name == "FAMILY") {
            Font().SetName(Unquote(value));
        } else if (name == "SIZE") {
            const int n = ToInt(value, name);
            // A signed value is relative: "+2" on a 10-point font gives 12, and "-2" gives 8.
            // SetSize keeps the result at least 1.
            SetSize(value[0] == '+' || value[0] == '-' ? Font().Size() + n : n);
        } else if (name == "COLOR") {
            Font().SetColor(TagColor(value));
        } else if (name == "WEIGHT") {
            static const std::pair<const char*, TFontStyle> kWords[] = {{"BOLD", fsBold},
                                                                        {"ITALIC", fsItalic},
                                                                        {"UNDERLINE", fsUnderline},
                                                                        {"STRIKE", fsStrikeOut}};
            // WEIGHT replaces the whole style set. Words are split at ", ", NORMAL adds nothing,
            // and any other unknown word throws.
            TFontStyles styles;
            std::string rest = value;
            while (!rest.empty()) {
                const std::size_t comma = rest.find(", ");
                const std::string word = Trim(rest.substr(0, comma));
                rest = comma == std::string::npos ? "" : rest.substr(comma + 2);
                if (word == "NORMAL")
                    continue;
                auto it = std::find_if(std::begin(kWords), std::end(kWords),
                                       [&](const auto& w) { return word == w.first; });
                if (it == std::end(kWords))
                    throw Exception("Unknown field in FONT WEIGHT=" + value);
                styles.Include(it->second);
            }
            Font().SetStyle(styles);
        } else {
            // Unlike IMG, a FONT tag with an unknown field name throws, including the empty name
            // that Fields gives when there is no space before a "=".
            throw Exception("Unknown field in FONT: " + name);
        }
    }
}

void TTaggedPass::Text(std::string text) {
    // &amp; is decoded last, so "&amp;lt;" gives the text "&lt;" and not "<".
    ReplaceAll(text, "&lt;", "<");
    ReplaceAll(text, "&gt;", ">");
    ReplaceAll(text, "&amp;", "&");
    ReplaceAll(text, "&quot;", "\"");
    bool lineEnd = false;
    // Only a line end at the very end of the token is taken off; it resets x and the line height
    // after the text is placed.
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) {
        text.resize(text.size() - 2);
        lineEnd = true;
    }
    if (!text.empty()) {
        const int w = canvas_.MeasureTextWidth(text);
        if (centre_)
            x_ = (canvas_.Bounds().Left + canvas_.Bounds().Right) / 2 - w / 2;
        const int h = canvas_.MeasureTextHeight(text);
        if (lineHeight_ == 0) {
            lineHeight_ = canvas_.CharHeight();
            y_ += lineHeight_;
        } else if (h < lineHeight_) {
            y_ += lineHeight_ - h - 1;
        }
        if (draw_)
            canvas_.TextOut(x_, y_, text);
        x_ += w;
        size_.cx = std::max(size_.cx, x_);
        lineHeight_ = std::max(lineHeight_, h);
        size_.cy = std::max(size_.cy, lineHeight_);
    }
    if (lineEnd) {
        lineHeight_ = 0;
        x_ = startX_;
    }
}

void TTaggedPass::NotFoundBox(int w, int h) {
    // Nothing is drawn when measuring, and the box does not move the pen.
    if (!draw_)
        return;
    TPen* pen = canvas_.Pen();
    pen->SetStyle(psSolid);
    pen->SetColor(0x0000FF);
    pen->SetWidth(1);
    canvas_.Brush()->SetStyle(bsSolid);
    canvas_.Brush()->SetColor(clWhite);
    canvas_.Rectangle(x_, y_, x_ + w, y_ + h);
    canvas_.Segment(x_, y_, x_ + w, y_ + h);
    canvas_.Segment(x_, y_ + h, x_ + w, y_);
}

void TTaggedPass::Image(const std::string& tag) {
    // Skips "<IMG " (five characters), then drops a line end right after it and the final ">"
    // before the fields are read. Fields other than WIDTH, HEIGHT and SRC are ignored.
    std::string body = tag.substr(5);
    if (StartsWith(body, "\r\n"))
        body.erase(0, 2);
    if (!body.empty() && body.back() == '>')
        body.pop_back();
    int w = 0, h = 0;
    std::string source;
    for (const auto& [name, value] : Fields(body)) {
        if (name == "WIDTH")
            w = ToInt(value, name);
        else if (name == "HEIGHT")
            h = ToInt(value, name);
        else if (name == "SRC")
            source = Unquote(Trim(value));
    }
    // The box is 40 by 40 when a size is missing or zero.
    const int boxW = w == 0 ? 40 : w;
    const int boxH = h == 0 ? 40 : h;
    const std::size_t dot = source.rfind('.');
    std::unique_ptr<TGraphic> graphic;
    if (dot != std::string::npos && PictureForExtension())
        graphic = PictureForExtension()(Upper(source.substr(dot)));
    TMemoryStream stream;
    // With either hook missing, a failed load or no bytes, the not-found box is shown.
    if (!graphic || !TaggedPictureLoader() || !TaggedPictureLoader()(source, stream) ||
        stream.Size() == 0) {
        NotFoundBox(boxW, boxH);
        return;
    }
    try {
        stream.Seek(0, soBeginning);
        graphic->LoadFromStream(stream);
        TPicture picture;
        picture.SetGraphic(graphic.get());
        // A zero or missing size takes the picture's own size; the picture is stretched only when
        // the result differs from it.
        const int pw = w == 0 ? graphic->Width() : w;
        const int ph = h == 0 ? graphic->Height() : h;
        if (draw_) {
            if (pw == graphic->Width() && ph == graphic->Height())
                canvas_.DrawGraphic(x_, y_, &picture);
            else
                canvas_.StretchGraphic({x_, y_, x_ + pw, y_ + ph}, &picture);
        }
        x_ += pw;
        y_ += ph;
    } catch (const Exception&) {
        // A picture whose loading throws shows the box instead.
        NotFoundBox(boxW, boxH);
    }
}

} // namespace

TTaggedPictureLoader& TaggedPictureLoader() {
    // Empty until assigned; assigning to the returned reference installs a loader for every later
    // pass.
    static TTaggedPictureLoader loader;
    return loader;
}

TGraphicForExtension& PictureForExtension() {
    static TGraphicForExtension hook;
    return hook;
}

void DrawTaggedText(TPlotCanvas& canvas, int x, int y, const std::string& text) {
    // Each call gets a fresh pass, so position and stacks start empty.
    TTaggedPass(canvas, x, y, true).Run(text);
}

TSize MeasureTaggedText(TPlotCanvas& canvas, const std::string& text) {
    // Runs the same pass from 0, 0 with drawing off, so the font and pen changes still happen.
    return TTaggedPass(canvas, 0, 0, false).Run(text);
}
